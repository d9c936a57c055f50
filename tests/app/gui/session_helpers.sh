# Helpers of the sessions that work the program by real keys under a virtual X
# server; sourced by a session, which sets
#   pid   the process of the program it started,
#   work  its work folder (the file "waiting" there says what it waits for),
#   run   a label that begins what it reports.
# Nothing here waits for a time: each loop waits for what the program shows, and
# the watchdog around the session ends one that waits in vain.

# What the session waits for, kept in a file that is shown when a session fails.
waiting() { echo "$run: waiting for $*" >"$work/waiting"; }

# The program's visible windows with their names and places, for that file.
names() {
    for w in $(xdotool search --onlyvisible --classname tavo 2>/dev/null); do
        printf '%s "%s" %s; ' "$w" "$(xdotool getwindowname "$w" 2>/dev/null)" \
            "$(xdotool getwindowgeometry "$w" 2>/dev/null | tr '\n' ' ')"
    done
}

# The first visible window whose name matches, once there is one. A search that
# meets a window going away at that moment fails and is simply made again; a
# program that has ended will show none, so that is said at once.
window() {
    waiting "a window named \"$1\""
    while :; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$run: the program ended while \"$1\" was awaited" >&2
            return 1
        fi
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$w" ]; then
            echo "$w"
            return
        fi
    done
}

press() {
    w=$1
    shift
    xdotool windowfocus --sync "$w"
    xdotool key --clearmodifiers "$@"
}

# Presses Return in a dialog or box and waits until it has gone, so that what
# follows neither counts it nor finds it again.
confirm() {
    press "$1" Return
    waiting "\"$(xdotool getwindowname "$1" 2>/dev/null)\" to close after Return"
    while xdotool search --onlyvisible --classname tavo 2>/dev/null | grep -qx "$1"; do :; done
    echo "$run: $2" >&2
}

# The program's open menus: their windows are named after the program. Other
# windows are not counted: the start-up splash closes on its own time, which may
# be just when a menu opens.
menus() {
    for w in $(xdotool search --onlyvisible --classname tavo 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Tavo ] && echo "$w"
    done | wc -l
}

# Opens a menu of a main window with Alt and its key and, once the menu shows,
# picks an entry by its key; a key sent before the menu is up would go to the main
# window instead.
#   menu <main window> <menu key> <entry key>
menu() {
    n=$(menus)
    press "$1" "alt+$2"
    waiting "the menu of alt+$2 to show; before it: $(names)"
    while [ "$(menus)" -le "$n" ]; do :; done
    xdotool key --clearmodifiers "$3"
}

# Waits until the file's content differs from the checksum given.
#   changed <file> <cksum before> <what was done>
changed() {
    waiting "$1 to change after $3"
    while [ "$(cksum <"$1")" = "$2" ]; do :; done
}
