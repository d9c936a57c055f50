#!/bin/sh
# The built program under a file-size limit smaller than the project, under a
# virtual X server and worked by real key presses: started on the sample project
# it makes a vertical alignment (Verktøy), so that there is something to save, and
# saves through the "Fil" menu. The save must fail in words (its box comes), the
# program must live on, and the
# project file must be as it was with nothing left beside it. A program that lets
# the system end it for writing past the limit (SIGXFSZ) fails here: the test
# programs set the signal aside themselves, so only the program's own start is
# tested this way.
#
#   run_filesize_limit_under_xvfb.sh <tavo executable> <project> <work folder>
set -eu
[ -n "${TAVO_TRACE:-}" ] && set -x
tavo=$1
prosjekt=$2
work=$3

for tool in xvfb-run xdotool prlimit; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed (tools/setup.sh --tests installs it)." >&2
        exit 1
    fi
done

rm -rf "$work"
mkdir -p "$work/home" "$work/prosjekt"
cp "$prosjekt" "$work/prosjekt/veg.psl"
# Half the project: the save passes the limit, the settings and the journal of one
# command stay under it.
grense=$(($(wc -c <"$work/prosjekt/veg.psl") / 2))

cp "$(dirname "$0")/session_helpers.sh" "$work/"
cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
[ -n "${TAVO_TRACE:-}" ] && set -x
tavo=$1
work=$2
grense=$3
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/home/run"
# The program on the virtual X server, whatever the caller's platform.
export QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The font caches of this home are made before the limit holds: only the program's
# own files are written under it.
fc-list >/dev/null 2>&1 || true

run=filesize
. "$work/session_helpers.sh"

start prlimit --fsize="$grense" "$tavo" "$work/prosjekt/veg.psl"
frame=$(window "Tavo Oxa - veg.psl")
# Verktøy / Opprett vertikalkurvatur: the options, Ja (by its key) to replacing
# the points, then the outcome.
menu "$frame" e v
confirm "$(window "^Opprett vertikalkurvatur$")" "options of the vertical alignment"
w=$(window "Oppretting av vertikalkurvatur")
press "$w" alt+j
gone "$w"
confirm "$(window "Oppretting av vertikalkurvatur")" "vertical alignment created"

before=$(cksum <"$work/prosjekt/veg.psl")
files=$(ls -A "$work/prosjekt")
# Fil > Lagre: the box of the failed write, while the program lives.
menu "$frame" f l
box=$(window "^Feil ved lagring av parsellen$")
echo "$run: the save failed in a box" >&2
running "the box of the failed save to be closed" || exit 1
if [ "$(cksum <"$work/prosjekt/veg.psl")" != "$before" ]; then
    echo "$run: the project file changed" >&2
    exit 1
fi
if [ "$(ls -A "$work/prosjekt")" != "$files" ]; then
    echo "$run: files were left beside the project:" >&2
    ls -A "$work/prosjekt" >&2
    exit 1
fi
confirm "$box" "box closed"
running "the end of the session" || exit 1
kill "$pid"
wait "$waiter" || true
SESSION
chmod +x "$work/session.sh"

# A watchdog, not a timing: a session that hangs must not hang the suite.
if ! timeout "${TAVO_WATCHDOG:-600}" xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 1280x900x24 -noreset" \
        "$work/session.sh" "$tavo" "$work" "$grense"; then
    echo "The session failed; its X server said:" >&2
    cat "$work/xvfb.log" >&2 || true
    cat "$work/waiting" >&2 || true
    exit 1
fi
echo "A save past the file-size limit failed in words, and the program lived on."
