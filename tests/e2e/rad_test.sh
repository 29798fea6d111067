#!/usr/bin/env bash
# The wheel over the board with real input: one zoom step per notch of 120 angle units. On X11
# the wheel buttons (a classic wheel, one notch an event), with Alt held as well, which the
# toolkit there reports as sideways scrolling; on Wayland the weston module's scroll frames: a
# classic wheel's notches, a fine wheel's parts of a notch, a touchpad's scroll that starts and
# ends with empty events, and the wheel with Alt held. Sideways scrolling changes nothing.
# Usage: rad_test.sh x11 ZUSTANDSPROGRAMM
#        rad_test.sh wayland SKALA ZUSTANDSPROGRAMM WESTON_HILFE
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/zustand.sh"

# feld_pruefen ERWARTET WAS — once the window has handled everything sent so far, the zoom field
# must read ERWARTET.
feld_pruefen() {
    zustand_nach_marke
    local feld
    feld=$(zustand_wert Zoomfeld)
    [ "$feld" = "$1" ] || x11_abbruch "$2: the zoom field reads '$feld', expected $1"
    x11_notiz "$2: zoom $1"
}

# mal N BEFEHL... — runs BEFEHL N times.
mal() {
    local n=$1 i
    shift
    for i in $(seq 1 "$n"); do "$@"; done
}

case "${1:-}" in
    x11)
        [ $# -eq 2 ] || x11_abbruch "usage: $0 x11 ZUSTANDSPROGRAMM"
        zustand_starten x11 "$2" --alt-rad
        xdotool mousemove --window "$ZUSTAND_FENSTER" 200 200 || x11_abbruch "xdotool failed"

        # Button 5 turns the wheel toward the user, 4 away, 6 and 7 are sideways.
        xdotool click 5
        feld_pruefen 1.1 "a notch toward the user"
        xdotool click 4 click 4 click 4
        feld_pruefen 0.8 "three notches away"
        xdotool keydown alt click 4 keyup alt
        feld_pruefen 0.7 "a notch away with Alt held"
        xdotool keydown alt click 5 click 5 keyup alt
        feld_pruefen 0.9 "two notches toward the user with Alt held"
        xdotool click 6 click 7 click 6
        feld_pruefen 0.9 "sideways"
        ;;
    wayland)
        [ $# -eq 4 ] || x11_abbruch "usage: $0 wayland SKALA ZUSTANDSPROGRAMM WESTON_HILFE"
        zustand_starten wayland "$2" "$3" "$4"
        read -r fx fy <<<"$ZUSTAND_FENSTER"
        wl_zeiger "$((fx + 100))" "$((fy + 100))"

        # The compositor's values as weston sends them: a classic notch is 10 with one discrete
        # step, positive toward the user; the toolkit turns a value without steps into 12 angle
        # units apiece.
        wl_rad rad senkrecht 10 1
        feld_pruefen 1.1 "a notch toward the user"
        mal 3 wl_rad rad senkrecht -10 -1
        feld_pruefen 0.8 "three notches away"
        mal 4 wl_rad rad senkrecht 2.5 -
        feld_pruefen 0.9 "a fine wheel's four parts of a notch toward the user"
        mal 3 wl_rad rad senkrecht 2.5 -
        feld_pruefen 0.9 "three more parts"
        wl_rad rad senkrecht -10 -1
        feld_pruefen 0.8 "then a notch away, whatever the parts left"
        # A touchpad's scroll: the toolkit brings an empty event at its start and one at its end.
        mal 3 wl_rad finger senkrecht 4 -
        wl_rad finger senkrecht 0 -
        feld_pruefen 0.9 "a touchpad's scroll of 12 pixels toward the user"
        wl_taste alt runter
        mal 2 wl_rad rad senkrecht -10 -1
        wl_taste alt hoch
        feld_pruefen 0.7 "two notches away with Alt held"
        mal 2 wl_rad rad waagrecht 10 1
        feld_pruefen 0.7 "sideways"
        ;;
    *) x11_abbruch "usage: $0 x11|wayland ..." ;;
esac
