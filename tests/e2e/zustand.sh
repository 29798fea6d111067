# The state program's protocol (Zustandsprogramm.cpp) for tests that drive it with real input.
# Source it after x11.sh, once the program runs with x11_programm_starten or wl_programm_starten:
#
#   zustand_nach_marke B xdotool key b   # presses the marker key, waits until the window has
#   zustand_wert Zoomfeld                # handled it and everything before it; then reads
#
# Input events and state requests reach the window by different ways, so an answer may show a
# state from before the last events. A marker key, which the program's key listener names as the
# last one it heard, shows that the window has handled every event sent before it.

ZUSTAND=""        # the lines of the last answer, between "Zustand" and "Zustand Ende"
ZUSTAND_ANFRAGEN=0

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

# zustand_nach_marke NAME BEFEHL... — runs BEFEHL, which presses the key the listener hears as
# NAME, and asks for the state until it names that key as the last one (within 10 s). NAME must
# differ from the last key heard before.
zustand_nach_marke() {
    local name=$1 frist
    shift
    "$@" || x11_abbruch "the marker key $name could not be pressed"
    frist=$(x11_frist 10)
    while :; do
        zustand_holen
        [ "$(zustand_wert 'Letzte Taste')" = "$name" ] && return 0
        x11_vor_frist "$frist" || x11_abbruch "the marker key $name did not arrive: $ZUSTAND"
        sleep 0.02
    done
}
