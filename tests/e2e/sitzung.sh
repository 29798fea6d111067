# What the X11 harness (x11.sh) and the Wayland harness (wayland.sh) share: a private work folder
# that goes however the test ends, a private home, runtime folder and session bus in it, and the
# program under test with its standard input on a pipe the test holds. The state keeps the names
# of x11.sh, on which the Wayland harness builds.

# sitzung_einrichten PRAEFIX AUFRAEUMEN — makes the work folder X11_ARBEIT, named after PRAEFIX,
# has the function AUFRAEUMEN run when the script exits, however it exits, and points home,
# configuration, cache, runtime folder and session bus into the work folder.
sitzung_einrichten() {
    X11_ARBEIT=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX") || x11_abbruch "no temp folder"
    trap "$2" EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    # No session bus: the program must not reach the caller's desktop services, and without an
    # address libdbus tries to launch a bus of its own (and leaks on that path).
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$X11_ARBEIT/kein-bus"
    export HOME="$X11_ARBEIT/home"
    export XDG_CONFIG_HOME="$X11_ARBEIT/config"
    export XDG_CACHE_HOME="$X11_ARBEIT/cache"
    export XDG_RUNTIME_DIR="$X11_ARBEIT/laufzeit"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# sitzung_programm_starten PROGRAMM [ARGUMENTE...] — starts the program with its standard input
# from a named pipe whose write end the test holds, so input arrives only when the test sends it
# and the program can be kept waiting for it. Standard output and error go to files.
sitzung_programm_starten() {
    local rohr="$X11_ARBEIT/eingabe"
    rm -f "$rohr"
    mkfifo "$rohr" || x11_abbruch "mkfifo failed"
    timeout "$X11_HOECHSTDAUER" "$@" <"$rohr" >"$X11_ARBEIT/ausgabe" 2>"$X11_ARBEIT/fehler" &
    X11_PROGRAMM_PID=$!
    X11_PROGRAMM_STATUS=""
    # Opening the write end waits until the program side has opened the read end.
    exec {X11_EINGABE_FD}>"$rohr"
}

# sitzung_fenster_warten SEKUNDEN BESCHREIBUNG SUCHE... — runs SUCHE until it prints the window
# it looks for and succeeds, and passes that on; fails, with the program's standard error, when
# the program ends first or the seconds pass.
sitzung_fenster_warten() {
    local frist gefunden beschreibung=$2
    frist=$(x11_frist "$1")
    shift 2
    while :; do
        if gefunden=$("$@"); then
            echo "$gefunden"
            return 0
        fi
        if [ -n "$X11_PROGRAMM_PID" ] && ! x11_programm_laeuft; then
            echo "the program ended before its window appeared; standard error:" >&2
            x11_fehlerausgabe >&2
            return 1
        fi
        if ! x11_vor_frist "$frist"; then
            echo "no $beschreibung appeared; standard error:" >&2
            x11_fehlerausgabe >&2
            return 1
        fi
        sleep 0.1
    done
}
