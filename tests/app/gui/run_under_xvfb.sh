#!/bin/sh
# The built program under a virtual X server, worked by real key presses: started
# on a project and a 10-tabell file it imports the alignment into the project, saves
# it through the "Fil" menu (Lagre), quits through the menu, and started again on
# the saved project shows it in its title with the new alignment in the file. A
# second round saves a new project under a name typed into the save dialog.
#
#   run_under_xvfb.sh <tavo executable> <project> <10-tabell file> <work folder>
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
mkdir -p "$work/home"
cp "$prosjekt" "$work/veg.psl"
cp "$tabell" "$work/veg.tit"

cp "$(dirname "$0")/session_helpers.sh" "$work/"
cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
[ -n "${TAVO_TRACE:-}" ] && set -x
tavo=$1
work=$2
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/home/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

run=session
. "$work/session_helpers.sh"

# First run: the project and the 10-tabell file on the command line.
"$tavo" "$work/veg.psl" "$work/veg.tit" &
pid=$!
# The sample has a centre line: the import asks first, with Nei first; Ja is taken
# by its key.
w=$(window "Import av horisontalkurvatur")
press "$w" alt+j
gone "$w"
echo "$run: replacing the centre line" >&2
confirm "$(window "Import av horisontalkurvatur")" "imported"
frame=$(window "Tavo Oxa - veg.psl")
# Fil > Lagre, then wait for the file to hold the new alignment.
before=$(cksum <"$work/veg.psl")
menu "$frame" f l
changed "$work/veg.psl" "$before" "Fil / Lagre"
# Fil > Avslutt.
menu "$frame" f a
quits

# Second run: the saved project.
"$tavo" "$work/veg.psl" &
pid=$!
frame=$(window "Tavo Oxa - veg.psl")
# Fil > Ny (which asks for the project information, "AutoAdmInfo" being on by
# default: Escape leaves it), then Fil > Lagre som: the name is typed into the save
# dialog.
menu "$frame" f n
adm=$(window "Administrativ informasjon")
press "$adm" Escape
window "^Tavo Oxa$" >/dev/null
menu "$frame" f s
dialog=$(window "Lagre parsell som")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 5 "$work/ny.psl"
xdotool key Return
window "Tavo Oxa - ny.psl" >/dev/null
menu "$frame" f a
quits
test -s "$work/ny.psl"
SESSION
chmod +x "$work/session.sh"

# A watchdog, not a timing: a session that hangs must not hang the suite.
# -noreset: the X server otherwise resets when its last client goes (the program
# between its two runs), and a program started during the reset cannot connect.
if ! timeout "${TAVO_WATCHDOG:-600}" xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 1280x900x24 -noreset" \
        "$work/session.sh" "$tavo" "$work"; then
    echo "The session failed; its X server said:" >&2
    cat "$work/xvfb.log" >&2 || true
    cat "$work/waiting" >&2 || true
    exit 1
fi

# The alignment went into the project file: the coordinates of the table's last
# element are in it (the sample project's own alignment lies elsewhere).
if ! gzip -dc "$work/veg.psl" 2>/dev/null | grep -q "6600150" && ! grep -q "6600150" "$work/veg.psl"; then
    echo "The saved project does not hold the imported alignment." >&2
    exit 1
fi
echo "Saved, closed and opened again: $work/veg.psl"
