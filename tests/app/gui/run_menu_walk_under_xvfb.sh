#!/bin/sh
# Every menu of the built program, walked by real key presses under a virtual X
# server. Started with a HOME of its own on a copy of the sample project, it opens
# each menu with Alt and its key and each item by its key: dialogs are looked at
# and accepted or cancelled, views opened, the exports and a report written into
# the work folder, the drawings previewed and printed (to PDF: the X server has no
# printer), help and support opened through a stub "xdg-open" that only logs. Each
# step waits for the window it expects, and after each command the Help menu is
# opened and closed again, which proves the command has run and left no message
# box behind. A screenshot of each step goes to <work>/shots.
#
#   run_menu_walk_under_xvfb.sh <tavo executable> <project> <work folder>
#
# Exits 77 (skipped) when xvfb-run, xdotool or ImageMagick's import and convert are missing.
set -eu
tavo=$1
prosjekt=$2
work=$3

for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (tools/setup.sh --tests installs it)."
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work/home" "$work/bin" "$work/ut" "$work/shots"
cp "$prosjekt" "$work/veg.psl"
# The desktop's opener: logs what the program asks it to open.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$*" >>"$work/opened.log"
EOF
chmod +x "$work/bin/xdg-open"

cp "$(dirname "$0")/session_helpers.sh" "$work/"
cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
[ -n "${TAVO_TRACE:-}" ] && set -x
tavo=$1
work=$2
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/home/run" PATH="$work/bin:$PATH"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
step=0
frame=
run=menu-walk
# The helpers' check of the program (running); the walk's own window, press and
# menu below take the place of theirs.
. "$work/session_helpers.sh"

fail() {
    echo "FAILED at step $step: $*" >&2
    import -window root "$work/shots/failure.png" || true
    exit 1
}
shot() {
    step=$((step + 1))
    import -window root "$work/shots/$(printf %02d "$step")-$1.png"
    echo "step $step: $1" >&2
}
# The first visible window of that name, once there is one (a search that meets a
# window going away is simply made again).
window() {
    while :; do
        running "a window named '$1'" || fail "the program ended"
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$w" ]; then
            echo "$w"
            return
        fi
    done
}
# The program's open menus (their windows are named after the program) and its
# other windows besides the main window: dialogs, boxes, previews.
popups() {
    for w in $(xdotool search --onlyvisible --classname tavo 2>/dev/null); do
        [ "$w" = "$frame" ] && continue
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Tavo ] && echo "$w"
    done | wc -l
}
dialogs() {
    for w in $(xdotool search --onlyvisible --classname tavo 2>/dev/null); do
        [ "$w" = "$frame" ] && continue
        n=$(xdotool getwindowname "$w" 2>/dev/null) || continue
        [ "$n" = Tavo ] && continue
        echo "$w"
    done
}
press() {
    w=$1
    shift
    xdotool windowfocus --sync "$w"
    xdotool key --clearmodifiers "$@"
}
# Opens a menu with Alt and its key, then presses the item keys, each once the
# (sub)menu it belongs to shows; a key sent earlier would reach the main window.
menu() {
    n=$(popups)
    press "$frame" "alt+$1"
    shift
    while [ "$(popups)" -le "$n" ]; do running "a menu" || fail "the program ended"; done
    while [ $# -gt 1 ]; do
        n=$(popups)
        xdotool key --clearmodifiers "$1"
        shift
        while [ "$(popups)" -le "$n" ]; do running "a submenu" || fail "the program ended"; done
    done
    xdotool key --clearmodifiers "$1"
}
# The newest window the program shows besides the main window and its menus whose
# name matches (a file dialog may stay open under the windows it opens).
dialog() {
    echo "step $step: waiting for a window named '$1'" >"$work/waiting"
    while :; do
        running "a window named '$1'" || fail "the program ended"
        for w in $(dialogs); do
            name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
            echo "$name" | grep -Eq -- "$1" && found=$w
        done
        if [ -n "${found:-}" ]; then
            echo "$found"
            found=
            rm -f "$work/waiting"
            return
        fi
    done
}
# Waits until the window has gone; a newer window showing meanwhile (a box over
# it) fails the walk.
closed() {
    while :; do
        running "a window to close" || fail "the program ended"
        open=$(dialogs)
        echo "$open" | grep -qx "$1" || return 0
        for o in $open; do
            [ "$o" -le "$1" ] && continue
            fail "'$(xdotool getwindowname "$o")' over '$(xdotool getwindowname "$1")'"
        done
    done
}
# Answers a window with keys and waits until it has gone.
answer() {
    w=$(dialog "$1")
    shift
    press "$w" "$@"
    closed "$w"
}
# Proves that everything sent so far has run: the Help menu opens (no modal window
# is in the way) and closes again. Any window left over fails the walk.
settle() {
    left=$(dialogs | head -n 1)
    [ -z "$left" ] || fail "window left open: '$(xdotool getwindowname "$left")'"
    n=$(popups)
    press "$frame" alt+h
    while [ "$(popups)" -le "$n" ]; do
        running "the Help menu" || fail "the program ended"
        left=$(dialogs | head -n 1)
        [ -z "$left" ] || fail "window left open: '$(xdotool getwindowname "$left")'"
    done
    xdotool key --clearmodifiers Escape
    while [ "$(popups)" -gt "$n" ]; do running "the Help menu to close" || fail "the program ended"; done
    shot "$1"
}
# A save dialog: the path typed into it, then Return.
save_as() {
    w=$(dialog "$1")
    shot "save-dialog"
    xdotool windowfocus --sync "$w"
    xdotool type --delay 5 "$2"
    xdotool key Return
}
# Waits until the log of the stub opener holds a line matching the pattern.
opened() {
    until grep -Eq -- "$1" "$work/opened.log" 2>/dev/null; do
        running "the opener to be asked for '$1'" || fail "the program ended"
    done
}

"$tavo" "$work/veg.psl" &
pid=$!
frame=$(window "Tavo Oxa - veg.psl")
# The splash closes by itself after its time.
while xdotool search --onlyvisible --name "^Om Tavo Oxa$" >/dev/null 2>&1; do
    running "the splash to close" || fail "the program ended"
done
settle start

# Fil: open (cancelled), save as under a new name.
menu f p
w=$(dialog .)
shot open-dialog
press "$w" Escape
closed "$w"
settle fil-aapne-cancelled
menu f s
save_as "Lagre parsell som" "$work/kopi.psl"
closed "$w"
window "Tavo Oxa - kopi.psl" >/dev/null
test -s "$work/kopi.psl" || fail "kopi.psl not written"
settle fil-lagre-som

# Fil / Import: each file dialog is looked at and cancelled.
for k in k t h v n l; do
    menu f i "$k"
    w=$(dialog .)
    shot "import-$k"
    press "$w" Escape
    closed "$w"
    settle "import-$k-cancelled"
done

# Fil / Eksport: each into the work folder, with its options and its outcome.
menu f e t
save_as . "$work/ut/tverrprofiler"
answer "^Eksport av tverrprofildata$" Return
settle eksport-tverrprofiler
menu f e h
save_as . "$work/ut/horisontal"
answer "Alternativer for eksport" Return
answer "^Eksport av horisontalkurvatur$" Return
settle eksport-horisontal
menu f e v
save_as . "$work/ut/vertikal"
answer "^Eksport av vertikalkurvatur$" Return
settle eksport-vertikal
menu f e n
save_as . "$work/ut/normalprofil"
answer "^Eksport av normalprofil$" Return
settle eksport-normalprofil
menu f e l
save_as . "$work/ut/ledninger"
answer "^Eksport av ledninger$" Return
settle eksport-ledninger
menu f e k
save_as . "$work/ut/konstruksjon"
answer "Alternativer for eksport" Return
answer "^Eksport av konstruksjon$" Return
settle eksport-konstruksjon
menu f e r
save_as . "$work/ut/rapport.html"
fildialog=$w
answer "Alternativer for eksport av rapport" Return
closed "$fildialog"
settle eksport-rapport
[ "$(ls "$work/ut" | wc -l)" -ge 7 ] || fail "exports missing: $(ls "$work/ut")"

# Fil: the project information, looked at and cancelled.
menu f d
w=$(dialog "Administrativ informasjon")
shot adm-info
press "$w" Escape
closed "$w"
settle adm-info-cancelled

# Fil: preview, then print (the X server has no printer: each drawing asks for its
# PDF file, suggesting "<project> - <drawing>.pdf" in the folder a file was last
# saved to: here the exports' folder).
menu f f
w=$(dialog "Forh")
shot forhaandsvisning
# The preview closes by its tool bar's first button. Then the pointer leaves the
# program: resting on the main window's tool bar it would bring up a tool tip, a
# window of the program that the menu steps would take for a menu.
xdotool mousemove --window "$w" 20 19 click 1 mousemove 0 0
closed "$w"
settle forhaandsvisning-closed
menu f u
w=$(dialog "Utskrift")
shot utskrift
press "$w" Return
closed "$w"
w=$(dialog "Skriv ut til fil")
shot skriv-ut-til-fil
press "$w" Return
closed "$w"
answer "Skriv ut til fil" Return
answer "Skriv ut til fil" Return
# The sample project's batch prints three drawings, each into a PDF file that
# appears whole once its drawing is done. The print goes on after the dialog has
# closed, and keys sent meanwhile would be lost, so the walk waits for the files.
echo "step $step: waiting for the three printed PDF files" >"$work/waiting"
until [ "$(find "$work/ut" -maxdepth 1 -name '*.pdf' | wc -l)" -ge 3 ]; do
    running "the three printed PDF files" || fail "the program ended"
done
rm -f "$work/waiting"
settle utskrift

# Rediger.
menu r h
answer "Kommandohistorie" Escape
settle kommandohistorie

# Pixels of one colour in a screenshot.
pixels() {
    convert "$1" -format %c histogram:info:- | awk -v c="$2" '$3 == c { sub(":", "", $1); n = $1 } END { print n + 0 }'
}
# Vis: every view.
for k in p d v h n r e k o t l m s; do
    menu v "$k"
    settle "vis-$k"
    if [ "$k" = t ]; then
        # The cross-section window opens at the road: its sky (cyan) and its soil
        # (yellow) both show, not a window of soil alone around height 0.
        f="$work/shots/$(printf %02d "$step")-vis-t.png"
        sky=$(pixels "$f" "#00FFFF")
        soil=$(pixels "$f" "#FFFF00")
        [ "$sky" -gt 10000 ] && [ "$soil" -gt 10000 ] ||
            fail "Vis/Tverrprofil shows no road profile: $sky pixels of sky, $soil of soil in $f"
    fi
done

# Verktøy.
menu e t
answer "Opprett tverrprofiler" Return
answer "^Tverrprofilering$" Return
settle opprett-tverrprofiler
menu e v
answer "Opprett vertikalkurvatur" Return
# Replacing the points is a question with Nei first: Ja is taken by its key.
answer "^Oppretting av vertikalkurvatur$" alt+j
answer "^Oppretting av vertikalkurvatur$" Return
settle opprett-vertikalkurvatur
menu e l
w=$(dialog "Opprett ledning")
shot opprett-ledning
press "$w" Escape
closed "$w"
settle opprett-ledning-cancelled
menu e r
answer "Lag rapport" Return
opened "\.(html|rtf|txt)$"
settle lag-rapport
menu e a
w=$(dialog "Alternativer")
shot alternativer
press "$w" Escape
closed "$w"
settle alternativer-cancelled

# Rediger: undo and redo of the last tool.
menu r a
settle angre
menu r g
settle gjoer-om

# Vindu.
menu n n
settle nytt-vindu
menu n t
settle skjul-tittelfelt
menu n t
settle vis-tittelfelt
menu n y
settle synkronisering-av
menu n y
settle synkronisering-paa
menu n i
settle tilpass-av
menu n i
settle tilpass-paa
menu n e
settle standard-arrangement
menu n a
w=$(dialog "Lagre oppsett")
shot lagre-arrangement
press "$w" Escape
closed "$w"
settle lagre-arrangement-cancelled
menu n v
w=$(dialog "Vindusarrangement")
shot vindusarrangement
press "$w" Escape
closed "$w"
settle vindusarrangement-cancelled
menu n s
settle ordne
# Vindu: the active view torn off into a window of its own, which has a menu of its
# own: back by that menu, torn off again and back by its key, torn off once more
# and closed by its menu.
torn_menu() {
    n=$(popups)
    press "$1" alt+n
    while [ "$(popups)" -le "$n" ]; do running "the torn-off window's menu" || fail "the program ended"; done
    xdotool key --clearmodifiers "$2"
}
menu n r
w=$(dialog .)
shot riv-loes
torn_menu "$w" s
closed "$w"
settle sett-tilbake-meny
menu n r
w=$(dialog .)
press "$w" F12
closed "$w"
settle sett-tilbake-tast
menu n r
w=$(dialog .)
torn_menu "$w" l
closed "$w"
settle riv-loes-lukket
menu n l
settle lukk-alle

# Hjelp: contents, search and the support page through the stub opener.
menu h i
opened "index\.html$"
settle hjelp-innhold
menu h s
opened "search\.html$"
settle hjelp-soek
menu h k
opened "^https?://"
settle kundestoette

menu h o
w=$(dialog "Om")
shot om
press "$w" Escape
closed "$w"
settle om-closed

# Fil: save the changed project, then a new project, then quit.
before=$(cksum <"$work/kopi.psl")
menu f l
while [ "$(cksum <"$work/kopi.psl")" = "$before" ]; do running "the save of kopi.psl" || fail "the program ended"; done
settle fil-lagre
menu f n
# A new project asks for its project information ("AutoAdmInfo" is on by default).
answer "Administrativ informasjon" Escape
window "^Tavo Oxa$" >/dev/null
settle fil-ny
# With no project: the commands that need none still run.
menu r h
answer "Kommandohistorie" Escape
settle uten-prosjekt-kommandohistorie
menu e a
answer "Alternativer" Escape
settle uten-prosjekt-alternativer
menu f a
quits || fail "the program did not end cleanly"
SESSION
chmod +x "$work/session.sh"

# A watchdog, not a timing: a session that hangs must not hang the suite.
if ! timeout "${TAVO_WATCHDOG:-840}" xvfb-run -a -e "$work/xvfb.log" -s "-screen 0 1280x900x24 -noreset" \
        "$work/session.sh" "$tavo" "$work"; then
    cat "$work/xvfb.log" >&2 || true
    [ -f "$work/waiting" ] && cat "$work/waiting" >&2
    echo "The menu walk failed; screenshots in $work/shots" >&2
    exit 1
fi
echo "Every menu walked: $(ls "$work/shots" | wc -l) screenshots in $work/shots"
