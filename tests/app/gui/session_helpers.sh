# Helpers of the sessions that work the program by real keys under a virtual X
# server; sourced by a session, which sets (or has `start` set)
#   pid   the process of the program it started,
#   work  its work folder (the file "waiting" there says what it waits for),
#   run   a label that begins what it reports.
# Nothing here waits for a time: each loop waits for what the program shows, and
# the watchdog around the session ends one that waits in vain.

# What the session waits for, kept in a file that is shown when a session fails.
waiting() { echo "$run: waiting for $*" >"$work/waiting"; }

# How a program ended, from its status as waitpid gives it.
status_text() {
    if [ $(($1 & 127)) -ne 0 ]; then
        printf 'was ended by signal SIG%s (%d)' "$(kill -l $(($1 & 127)))" $(($1 & 127))
        [ $(($1 & 128)) -eq 0 ] || printf ', core dumped'
    else
        printf 'exited with status %d' $(($1 >> 8))
    fi
}

# The same from the status `wait` gives: 128 and the signal for a signal.
wait_status_text() {
    if [ "$1" -gt 128 ]; then status_text $(($1 - 128)); else status_text $(($1 << 8)); fi
}

# Starts the program in the background and sets `pid` to its process. A shell of
# its own is the program's parent: it waits for it and writes the status `wait`
# gives to the file "ended" of the work folder, so that every check can say how the
# program ended, one made in a subshell too (the session's shell, were it the
# parent, would take the status while it waited for a command of its own, and a
# subshell could then only see the program gone).
#   start <command> [<argument>...]
start() {
    rm -f "$work/pid" "$work/ended"
    sh -c '"$@" & echo $! >"$0/pid.new" && mv "$0/pid.new" "$0/pid"
           if wait $!; then rc=0; else rc=$?; fi
           echo $rc >"$0/ended.new" && mv "$0/ended.new" "$0/ended"' "$work" "$@" &
    waiter=$!
    waiting "the program to start"
    while [ ! -s "$work/pid" ]; do
        if ! kill -0 "$waiter" 2>/dev/null; then
            echo "$run: the program could not be started" >&2
            return 1
        fi
    done
    pid=$(cat "$work/pid")
}

# Whether the program still runs; when it does not, says at once how it ended and
# fails. A program that has ended stays a zombie until the shell that started it
# waits for it, and `kill -0` answers a zombie as it answers a running program, so
# its state is read instead: a zombie's state in /proc holds its status. A program
# started by `start` has its status in the file its waiting shell writes (at once
# after the end, which is awaited here). Else the shell that started it may have
# waited for it already (it does so while it waits for any command of its own), and
# then `wait` gives the status; a subshell, which cannot wait for it, only sees it
# gone.
#   running [<what was awaited>]
running() {
    st=$(cat "/proc/$pid/stat" 2>/dev/null) || st=
    st=${st##*) }
    case $st in
    Z* | X*) how=$(status_text "${st##* }") ;;
    "")
        if [ -n "${waiter:-}" ]; then
            while [ ! -f "$work/ended" ] && kill -0 "$waiter" 2>/dev/null; do
                case $(cat "/proc/$waiter/stat" 2>/dev/null) in *") "[ZX]*) break ;; esac
            done
        fi
        if [ -f "$work/ended" ]; then
            how=$(wait_status_text "$(cat "$work/ended")")
        else
            if wait "$pid" 2>/dev/null; then rc=0; else rc=$?; fi
            if [ "$rc" -eq 127 ]; then how="is gone"; else how=$(wait_status_text "$rc"); fi
        fi
        ;;
    *) return 0 ;;
    esac
    echo "$run: the program $how${1:+, while the session waited for $1}" >&2
    return 1
}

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
        running "a window named \"$1\"" || return 1
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$w" ]; then
            echo "$w"
            return
        fi
    done
}

# Waits for the program to end, as it does after Fil / Avslutt; an end other than
# a clean exit is said with how it ended, and fails.
quits() {
    waiting "the program to end"
    if [ -n "${waiter:-}" ]; then
        # A program `start` started is its waiting shell's child: that shell says
        # how it ended.
        wait "$waiter" || true
        rc=$(cat "$work/ended" 2>/dev/null) || rc=127
        [ "$rc" -ne 0 ] || return 0
    elif wait "$pid"; then return 0; else rc=$?; fi
    echo "$run: the program $(wait_status_text "$rc")" >&2
    return 1
}

press() {
    w=$1
    shift
    xdotool windowfocus --sync "$w"
    xdotool key --clearmodifiers "$@"
}

# Waits until the window has gone (after a key that closes it).
gone() {
    waiting "\"$(xdotool getwindowname "$1" 2>/dev/null)\" to close"
    while xdotool search --onlyvisible --classname tavo 2>/dev/null | grep -qx "$1"; do
        running "a window to close" || return 1
    done
}

# Presses Return in a dialog or box and waits until it has gone, so that what
# follows neither counts it nor finds it again.
confirm() {
    press "$1" Return
    gone "$1"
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
    while [ "$(menus)" -le "$n" ]; do
        running "the menu of alt+$2" || return 1
    done
    xdotool key --clearmodifiers "$3"
}

# Waits until the file's content differs from the checksum given.
#   changed <file> <cksum before> <what was done>
changed() {
    waiting "$1 to change after $3"
    while [ "$(cksum <"$1")" = "$2" ]; do
        running "$1 to change after $3" || return 1
    done
}
