#!/bin/sh
# Recovery after a kill, under a virtual X server and worked by real key presses.
# Run A: started on a project and a 10-tabell file it imports the alignment, creates
# a vertical alignment (Verktøy, 569) with its dialog confirmed, undoes it (Ctrl+Z),
# creates cross-sections (Verktøy, 300) and saves through the "Fil" menu.
# Run B does the same up to the save, is killed with SIGKILL (no crash handler
# runs), is started again with no file, answers Yes to the recovery question and
# saves. Both saved projects must be the same, and hold the imported alignment and
# the new cross-sections.
#
#   run_kill_recovery_under_xvfb.sh <tavo executable> <project> <10-tabell file> <work folder>
#
# Exits 77 (skipped) when xvfb-run or xdotool are missing.
set -eu
[ -n "${TAVO_TRACE:-}" ] && set -x
tavo=$1
prosjekt=$2
tabell=$3
work=$4

for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (tools/setup.sh --tests installs it)."
        exit 77
    fi
done

rm -rf "$work"
for run in a b; do
    mkdir -p "$work/$run/home"
    cp "$prosjekt" "$work/$run/veg.psl"
    cp "$tabell" "$work/$run/veg.tit"
done

cp "$(dirname "$0")/session_helpers.sh" "$work/"
cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
[ -n "${TAVO_TRACE:-}" ] && set -x
tavo=$1
work=$2
run=$3
export HOME="$work/$run/home" XDG_DATA_HOME="$work/$run/home/.local/share" XDG_CONFIG_HOME="$work/$run/home/.config"
export XDG_RUNTIME_DIR="$work/$run/home/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

. "$work/session_helpers.sh"

save_and_quit() {
    frame=$1
    before=$(cksum <"$work/$run/veg.psl")
    menu "$frame" f l
    changed "$work/$run/veg.psl" "$before" "Fil / Lagre"
    menu "$frame" f a
}

"$tavo" "$work/$run/veg.psl" "$work/$run/veg.tit" &
pid=$!
# The sample has a centre line: the import asks first, with Nei first; Ja is taken
# by its key.
w=$(window "Import av horisontalkurvatur")
press "$w" alt+j
gone "$w"
echo "$run: replacing the centre line" >&2
box=$(window "Import av horisontalkurvatur")
confirm "$box" "imported"
frame=$(window "Tavo Oxa - veg.psl")
# Verktøy / Opprett vertikalkurvatur: the options, Yes to replacing the points,
# then the outcome; and Ctrl+Z takes it back. It is the only step of the history
# then, so the undo takes back the same whatever the speed of the keys (commands
# that come within 500 ms of each other are one step).
menu "$frame" e v
confirm "$(window "^Opprett vertikalkurvatur$")" "options of the vertical alignment"
# The question that replaces work has Nei first: Ja is taken by its key.
w=$(window "Oppretting av vertikalkurvatur")
press "$w" alt+j
gone "$w"
echo "$run: replacing the points" >&2
confirm "$(window "Oppretting av vertikalkurvatur")" "vertical alignment created"
press "$frame" ctrl+z
# Verktøy / Opprett tverrprofiler: the options as they are, then the outcome.
menu "$frame" e t
confirm "$(window "Opprett tverrprofiler")" "options of the cross-sections"
confirm "$(window "^Tverrprofilering$")" "cross-sections created"
if [ "$run" = a ]; then
    save_and_quit "$frame"
    quits
    exit 0
fi
# Killed: nothing of the program runs after this.
kill -KILL "$pid"
wait "$pid" || true
ls -la "$XDG_DATA_HOME/Tavo/Tavo" >&2

"$tavo" &
pid=$!
confirm "$(window "Tavo Oxa Gjenoppretting")" "recovery accepted"
confirm "$(window "Tavo Oxa Gjenoppretting")" "recovered"
frame=$(window "Tavo Oxa - veg.psl")
save_and_quit "$frame"
quits
SESSION
chmod +x "$work/session.sh"

# A watchdog, not a timing: a session that hangs must not hang the suite.
# -noreset: the X server otherwise resets when its last client goes (here the
# killed program), and a program started during the reset cannot connect.
# What the X server says goes to a file that is shown when a run fails.
for run in a b; do
    if ! timeout "${TAVO_WATCHDOG:-600}" xvfb-run -a -e "$work/xvfb-$run.log" -s "-screen 0 1280x900x24 -noreset" \
            "$work/session.sh" "$tavo" "$work" "$run"; then
        echo "Run $run failed; its X server said:" >&2
        cat "$work/xvfb-$run.log" >&2 || true
        cat "$work/waiting" >&2 || true
        exit 1
    fi
done

unpack() { gzip -dc "$1" 2>/dev/null || cat "$1"; }
# The project's data, without the window arrangement saved at its end ("EKST"): the
# windows the sample opens with keep their own view (a scrolled cross-section
# window, say), which recovery does not replay.
prosjektdata() { unpack "$1" | sed '/^EKST 1$/,$d'; }
prosjektdata "$work/a/veg.psl" >"$work/a.txt"
prosjektdata "$work/b/veg.psl" >"$work/b.txt"
if ! grep -qx "0 1000" "$work/a.txt"; then
    echo "The saved project does not hold the imported alignment." >&2
    exit 1
fi
for run in a b; do
    echo "$run: $(grep -c '^TVPR' "$work/$run.txt") cross-sections" >&2
done
if [ "$(grep -c '^TVPR' "$work/a.txt")" -le "$(unpack "$prosjekt" | grep -c '^TVPR')" ]; then
    echo "The saved project holds no new cross-sections." >&2
    exit 1
fi
if ! cmp -s "$work/a.txt" "$work/b.txt"; then
    echo "The recovered project differs from the one saved without the kill." >&2
    exit 1
fi
echo "Killed, recovered and saved: $work/b/veg.psl equals $work/a/veg.psl"
