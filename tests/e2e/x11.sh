# Harness for end-to-end tests under a private X server. Source it from a bash test script:
#
#   source x11.sh
#   x11_server_starten --dpi 192            # Xvfb + openbox on a free display, DISPLAY exported
#   x11_programm_starten ./zeichenpult      # standard input from a pipe the test controls
#   fenster=$(x11_fenster_warten '^Zeichenpult$')
#   x11_eingeben $'2\n100\n100\n50\n'
#   x11_ausgabe_warten "$erwartet"          # the program's standard output, exactly
#   x11_bildschirmfoto "$fenster" bild.ppm
#   x11_schliessen "$fenster"; x11_programm_ende_warten 5
#
# Every process the harness starts is ended when the script exits, however it exits. Functions
# report failures on standard error and return non-zero; x11_abbruch ends the test at once.
# Settings (environment): X11_ARTEFAKTE, a folder that keeps the screenshots and logs of a failed
# test; X11_HOECHSTDAUER, seconds after which every started process is ended anyway (default 120).

set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/sitzung.sh"

X11_ARBEIT=""            # private folder of this test run
X11_ANZEIGE=""           # display name, such as :3
X11_XVFB_PID=""
X11_WM_PID=""
X11_PROGRAMM_PID=""
X11_EINGABE_FD=""        # write end of the program's standard input
X11_PROGRAMM_STATUS=""   # exit status once x11_programm_ende_warten has seen the end
X11_HOECHSTDAUER=${X11_HOECHSTDAUER:-120}

x11_abbruch() {
    echo "FEHLER: $*" >&2
    exit 1
}

x11_notiz() {
    echo "[e2e] $*" >&2
}

# Seconds since the epoch with fractions, for deadlines.
x11_jetzt() {
    date +%s.%N
}

# True while the deadline (from x11_frist) lies ahead.
x11_vor_frist() {
    awk -v jetzt="$(x11_jetzt)" -v frist="$1" 'BEGIN { exit !(jetzt < frist) }'
}

x11_frist() {
    awk -v jetzt="$(x11_jetzt)" -v dauer="$1" 'BEGIN { printf "%.3f", jetzt + dauer }'
}

x11_beenden() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    local i
    for i in $(seq 1 30); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

x11_aufraeumen() {
    local status=$?
    trap - EXIT INT TERM
    if [ -n "$X11_EINGABE_FD" ]; then
        eval "exec ${X11_EINGABE_FD}>&-" 2>/dev/null
        X11_EINGABE_FD=""
    fi
    x11_beenden "$X11_PROGRAMM_PID"
    x11_beenden "$X11_WM_PID"
    x11_beenden "$X11_XVFB_PID"
    if [ -n "$X11_ARBEIT" ] && [ -d "$X11_ARBEIT" ]; then
        if [ "$status" -ne 0 ] && [ -n "${X11_ARTEFAKTE:-}" ]; then
            local ziel
            ziel="$X11_ARTEFAKTE/$(basename "$0" .sh)-$$"
            mkdir -p "$ziel" && cp -r "$X11_ARBEIT"/. "$ziel"/ 2>/dev/null &&
                echo "[e2e] kept screenshots and logs in $ziel" >&2
        fi
        rm -rf "$X11_ARBEIT"
    fi
    exit "$status"
}

x11_vorbereiten() {
    [ -n "$X11_ARBEIT" ] && return 0
    local werkzeug
    for werkzeug in Xvfb openbox xdotool wmctrl xrdb xwininfo import timeout; do
        command -v "$werkzeug" >/dev/null 2>&1 ||
            x11_abbruch "$werkzeug is missing; scripts/install-deps installs it"
    done
    sitzung_einrichten zeichenpult-e2e x11_aufraeumen
    # Nothing of the caller's desktop may leak into the test: toolkit settings, a Wayland session,
    # the user's window manager configuration.
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
        QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY \
        QT_FONT_DPI QT_USE_PHYSICAL_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XAUTHORITY
    export QT_QPA_PLATFORM=xcb
}

# x11_server_starten [--dpi N] [--bildschirm BREITExHOEHExTIEFE] [--ohne-randr] [--alt-rad]
# Starts Xvfb on a display number the server picks itself (so parallel tests cannot clash),
# merges Xft.dpi into its resources when asked, and starts openbox. Exports DISPLAY. With
# --alt-rad openbox leaves Alt with the wheel to the windows (by default it switches desktops).
x11_server_starten() {
    local dpi="" bildschirm="1280x1024x24" erweiterungen=() alt_rad="" konfiguration=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --dpi) dpi=$2; shift 2 ;;
            --bildschirm) bildschirm=$2; shift 2 ;;
            --ohne-randr) erweiterungen=(-extension RANDR); shift ;;
            --alt-rad) alt_rad=1; shift ;;
            *) x11_abbruch "x11_server_starten: unknown option $1" ;;
        esac
    done
    x11_vorbereiten
    if [ -n "$alt_rad" ]; then
        # openbox's own configuration without its bindings of Alt with the wheel.
        konfiguration=(--config-file "$X11_ARBEIT/openbox-rc.xml")
        awk '/<mousebind button="(C-)?A-(Up|Down)"/ { weg = 1 } !weg { print }
             weg && /<\/mousebind>/ { weg = 0 }' /etc/xdg/openbox/rc.xml >"${konfiguration[1]}" ||
            x11_abbruch "no openbox configuration"
    fi

    local nummerdatei="$X11_ARBEIT/anzeige"
    : >"$nummerdatei"
    # -noreset keeps the merged resources when the last client disconnects; -displayfd lets the
    # server take the first free display number and report it once it accepts connections.
    timeout "$X11_HOECHSTDAUER" Xvfb -displayfd 3 -screen 0 "$bildschirm" -nolisten tcp -noreset \
        "${erweiterungen[@]}" 3>"$nummerdatei" >"$X11_ARBEIT/xvfb.log" 2>&1 &
    X11_XVFB_PID=$!
    local frist
    frist=$(x11_frist 15)
    while ! grep -q '^[0-9][0-9]*$' "$nummerdatei" 2>/dev/null; do
        kill -0 "$X11_XVFB_PID" 2>/dev/null || {
            cat "$X11_ARBEIT/xvfb.log" >&2
            x11_abbruch "Xvfb did not start"
        }
        x11_vor_frist "$frist" || x11_abbruch "Xvfb reported no display number"
        sleep 0.05
    done
    X11_ANZEIGE=":$(head -n 1 "$nummerdatei")"
    export DISPLAY="$X11_ANZEIGE"
    until xdpyinfo >/dev/null 2>&1 || xwininfo -root >/dev/null 2>&1; do
        x11_vor_frist "$frist" || x11_abbruch "X server $DISPLAY does not answer"
        sleep 0.05
    done

    if [ -n "$dpi" ]; then
        x11_dpi_setzen "$dpi"
    fi

    timeout "$X11_HOECHSTDAUER" openbox --sm-disable "${konfiguration[@]}" >"$X11_ARBEIT/openbox.log" 2>&1 &
    X11_WM_PID=$!
    # The window manager is ready once it has announced itself on the root window.
    until wmctrl -m >/dev/null 2>&1; do
        kill -0 "$X11_WM_PID" 2>/dev/null || {
            cat "$X11_ARBEIT/openbox.log" >&2
            x11_abbruch "openbox did not start"
        }
        x11_vor_frist "$frist" || x11_abbruch "openbox did not come up"
        sleep 0.05
    done
    x11_notiz "X server $DISPLAY ${bildschirm}${dpi:+, Xft.dpi $dpi} with openbox"
}

# x11_dpi_setzen N | x11_dpi_setzen "" — sets or removes Xft.dpi in the server's resources.
# Programs see the change from their next connection on.
x11_dpi_setzen() {
    if [ -z "$1" ]; then
        xrdb -nocpp -remove || x11_abbruch "xrdb -remove failed"
    else
        printf 'Xft.dpi: %s\n' "$1" | xrdb -nocpp -merge || x11_abbruch "xrdb -merge failed"
        xrdb -query | grep -q "^Xft.dpi:[[:space:]]*$1\$" || x11_abbruch "Xft.dpi $1 not set"
    fi
}

# x11_programm_starten PROGRAMM [ARGUMENTE...]
# Starts the program with its standard input from a named pipe whose write end the test holds,
# so input arrives only when the test sends it and the program can be kept waiting for it.
# Standard output and error go to files (x11_ausgabe, x11_fehlerausgabe).
x11_programm_starten() {
    [ -n "$X11_ANZEIGE" ] || x11_abbruch "x11_programm_starten before x11_server_starten"
    [ -x "$1" ] || x11_abbruch "program $1 is not executable"
    sitzung_programm_starten "$@"
}

# x11_eingeben TEXT — sends TEXT unchanged to the program's standard input.
x11_eingeben() {
    printf '%s' "$1" >&"$X11_EINGABE_FD" || x11_abbruch "cannot write to the program's input"
}

# x11_eingabe_schliessen — end of input for the program.
x11_eingabe_schliessen() {
    if [ -n "$X11_EINGABE_FD" ]; then
        eval "exec ${X11_EINGABE_FD}>&-"
        X11_EINGABE_FD=""
    fi
}

x11_ausgabe() {
    cat "$X11_ARBEIT/ausgabe"
}

x11_fehlerausgabe() {
    cat "$X11_ARBEIT/fehler"
}

x11_programm_laeuft() {
    [ -n "$X11_PROGRAMM_PID" ] && kill -0 "$X11_PROGRAMM_PID" 2>/dev/null
}

# x11_ausgabe_warten ERWARTET [SEKUNDEN] — waits until standard output is exactly ERWARTET.
x11_ausgabe_warten() {
    local erwartet=$1 frist
    frist=$(x11_frist "${2:-10}")
    printf '%s' "$erwartet" >"$X11_ARBEIT/ausgabe.erwartet"
    until cmp -s "$X11_ARBEIT/ausgabe" "$X11_ARBEIT/ausgabe.erwartet"; do
        if ! x11_vor_frist "$frist"; then
            echo "standard output differs from the expected transcript:" >&2
            diff <(cat -A "$X11_ARBEIT/ausgabe.erwartet") <(cat -A "$X11_ARBEIT/ausgabe") >&2
            echo "standard error:" >&2
            x11_fehlerausgabe >&2
            return 1
        fi
        sleep 0.05
    done
}

# x11_fenster_warten NAME [SEKUNDEN] — prints the id of the visible window whose name matches the
# regular expression NAME, once there is one.
x11_fenster_warten() {
    sitzung_fenster_warten "${2:-60}" "visible window named $1" x11_fenster_suchen "$1"
}

x11_fenster_suchen() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && echo "$id"
}

# x11_fenstergroesse ID — prints "BREITE HOEHE" of the window in device pixels.
x11_fenstergroesse() {
    xwininfo -id "$1" | awk '/^ *Width:/ { b = $2 } /^ *Height:/ { h = $2 } END { print b, h }'
}

# x11_bildschirmfoto ID DATEI — the window's content as an 8-bit binary PPM.
x11_bildschirmfoto() {
    import -window "$1" -depth 8 ppm:- >"$2" 2>>"$X11_ARBEIT/import.log"
}

# x11_bild_warten ID SEKUNDEN PRUEFBEFEHL... — takes screenshots until PRUEFBEFEHL, called with
# the screenshot's path as its last argument, succeeds; on timeout shows its last report.
x11_bild_warten() {
    local id=$1 frist
    frist=$(x11_frist "$2")
    shift 2
    local bild="$X11_ARBEIT/bild-$(date +%s%N).ppm" bericht="$X11_ARBEIT/bildbericht"
    while :; do
        if x11_bildschirmfoto "$id" "$bild" && "$@" "$bild" >"$bericht" 2>&1; then
            rm -f "$bild"
            return 0
        fi
        if ! x11_vor_frist "$frist"; then
            cat "$bericht" >&2
            echo "last screenshot: $(basename "$bild") (kept when X11_ARTEFAKTE is set)" >&2
            # A screenshot the server refuses (an empty file) comes of a window that is not
            # viewable or not wholly on the screen: where it was then, and what import said.
            if [ ! -s "$bild" ]; then
                xwininfo -id "$id" 2>&1 | grep -E 'Absolute|Width|Height|Map State' >&2
                tail -n 2 "$X11_ARBEIT/import.log" >&2
            fi
            return 1
        fi
        sleep 0.2
    done
}

# x11_schliessen ID — asks the window manager to close the window, as a user does.
x11_schliessen() {
    wmctrl -i -c "$1" || x11_abbruch "wmctrl could not close window $1"
}

# x11_programm_ende_warten SEKUNDEN — waits for the program to end; its exit status is then in
# X11_PROGRAMM_STATUS. Returns non-zero when it is still running at the deadline.
x11_programm_ende_warten() {
    local frist
    frist=$(x11_frist "$1")
    while x11_programm_laeuft; do
        x11_vor_frist "$frist" || return 1
        sleep 0.05
    done
    wait "$X11_PROGRAMM_PID"
    X11_PROGRAMM_STATUS=$?
    X11_PROGRAMM_PID=""
    return 0
}
