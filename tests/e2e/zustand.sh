# The state program's protocol (Zustandsprogramm.cpp) for tests that drive it with real input.
# Source it after x11.sh, and wayland.sh for the Wayland side:
#
#   zustand_starten x11 ./zustandsprogramm
#   zustand_nach_marke        # presses a marker key, waits until the window has handled it and
#   zustand_wert Zoomfeld     # everything before it; then reads the state
#
# Input events and state requests reach the window by different ways, so an answer may show a
# state from before the last events. A marker key, which the program's key listener names as the
# last one it heard, shows that the window has handled every event sent before it.

ZUSTAND=""        # the lines of the last answer, between "Zustand" and "Zustand Ende"
ZUSTAND_ANFRAGEN=0
ZUSTAND_PLATTFORM=""
ZUSTAND_FENSTER=""  # X11: the window's id; Wayland: its position "X Y" in logical units

# zustand_starten x11 PROGRAMM [SERVEROPTIONEN...] | zustand_starten wayland SKALA PROGRAMM HILFE
# — starts the X server (with those options of x11_server_starten) or weston, and the program,
# and waits for its window and its "bereit". On X11 the window is activated.
zustand_starten() {
    ZUSTAND_PLATTFORM=$1
    case "$1" in
        x11)
            [ $# -ge 2 ] || x11_abbruch "zustand_starten x11 PROGRAMM [SERVEROPTIONEN...]"
            local programm=$2
            shift 2
            x11_server_starten "$@"
            x11_programm_starten "$programm"
            ZUSTAND_FENSTER=$(x11_fenster_warten "^Zeichenpult$" 20) ||
                x11_abbruch "the board window did not appear"
            xdotool windowactivate --sync "$ZUSTAND_FENSTER" ||
                x11_abbruch "xdotool could not activate the window"
            ;;
        wayland)
            [ $# -eq 4 ] || x11_abbruch "zustand_starten wayland SKALA PROGRAMM HILFE"
            wl_weston_starten --skala "$2" --hilfe "$4"
            wl_programm_starten "$3"
            local fenster
            fenster=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "the board window did not appear"
            ZUSTAND_FENSTER=$(cut -d ' ' -f 1-2 <<<"$fenster")
            ;;
        *) x11_abbruch "zustand_starten: x11 or wayland, not $1" ;;
    esac
    x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"
}

# zustand_taste NAME — presses and releases the key with that (lower-case) name.
zustand_taste() {
    if [ "$ZUSTAND_PLATTFORM" = x11 ]; then
        xdotool key "$1"
    else
        wl_taste "$1" runter && wl_taste "$1" hoch
    fi
}

# zustand_holen — asks for the state and waits up to 10 s for the answer.
zustand_holen() {
    ZUSTAND_ANFRAGEN=$((ZUSTAND_ANFRAGEN + 1))
    x11_eingeben $'zustand\n'
    local frist
    frist=$(x11_frist 10)
    until [ "$(grep -c '^Zustand Ende$' "$X11_ARBEIT/ausgabe")" -ge "$ZUSTAND_ANFRAGEN" ]; do
        x11_programm_laeuft || x11_abbruch "the program ended; standard error: $(x11_fehlerausgabe)"
        x11_vor_frist "$frist" || x11_abbruch "the program did not answer its state request"
        sleep 0.02
    done
    ZUSTAND=$(awk '/^Zustand$/ { block = ""; next } /^Zustand Ende$/ { letzter = block; next }
                   { block = block $0 "\n" } END { printf "%s", letzter }' "$X11_ARBEIT/ausgabe")
}

# zustand_wert NAME — the rest of the last answer's line that starts with NAME and a blank.
zustand_wert() {
    awk -v name="$1" 'index($0, name " ") == 1 { print substr($0, length(name) + 2); exit }' \
        <<<"$ZUSTAND"
}

# zustand_nach_marke — presses a marker key, B and C in turn, and asks for the state until it
# names that key as the last one heard (within 10 s). Sets ZUSTAND_MARKEN to the markers pressed
# so far, which the listener counts as keys.
ZUSTAND_MARKEN=0
zustand_nach_marke() {
    local marken=(b c) frist
    local taste=${marken[$((ZUSTAND_MARKEN % 2))]}
    local name=${taste^^}
    ZUSTAND_MARKEN=$((ZUSTAND_MARKEN + 1))
    zustand_taste "$taste" || x11_abbruch "the marker key $name could not be pressed"
    frist=$(x11_frist 10)
    while :; do
        zustand_holen
        [ "$(zustand_wert 'Letzte Taste')" = "$name" ] && return 0
        x11_vor_frist "$frist" || x11_abbruch "the marker key $name did not arrive: $ZUSTAND"
        sleep 0.02
    done
}
