#!/usr/bin/env bash
# A held key with real input: each hold is heard exactly once, the same while nothing in the
# window has the focus (the window's route) and once a click has given the board the focus: the
# repeats of a held key are no presses on either route. On X11 (xdotool; the X server repeats the key, here quickly, so that
# each hold has many chances to go wrong) and on Wayland (the weston module; the toolkit repeats
# the key itself, as the compositor tells it).
# Usage: tasten_test.sh x11 ZUSTANDSPROGRAMM
#        tasten_test.sh wayland SKALA ZUSTANDSPROGRAMM WESTON_HILFE
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/zustand.sh"

readonly sekunden=1.2
readonly runden=5

case "${1:-}" in
    x11)
        [ $# -eq 2 ] || x11_abbruch "usage: $0 x11 ZUSTANDSPROGRAMM"
        zustand_starten x11 "$2"
        xset r rate 200 100 || x11_abbruch "xset could not set the key repeat"
        halten() { xdotool keydown a && sleep "$sekunden" && xdotool keyup a; }
        klick_aufs_brett() { xdotool mousemove --window "$ZUSTAND_FENSTER" 300 300 click 1; }
        ;;
    wayland)
        [ $# -eq 4 ] || x11_abbruch "usage: $0 wayland SKALA ZUSTANDSPROGRAMM WESTON_HILFE"
        skala=$2
        zustand_starten wayland "$2" "$3" "$4"
        read -r fx fy <<<"$ZUSTAND_FENSTER"
        halten() { wl_taste a runter && sleep "$sekunden" && wl_taste a hoch; }
        klick_aufs_brett() {
            wl_zeiger "$((fx + 300 / skala))" "$((fy + 300 / skala))"
            wl_knopf links runter
            wl_knopf links hoch
        }
        ;;
    *) x11_abbruch "usage: $0 x11|wayland ..." ;;
esac

# gehalten — holds A; sets gehoert to how often the listener heard it.
gehalten() {
    local vorher
    zustand_nach_marke
    vorher=$(($(zustand_wert Tasten) - ZUSTAND_MARKEN))
    halten || x11_abbruch "the key could not be held"
    zustand_nach_marke
    gehoert=$(($(zustand_wert Tasten) - ZUSTAND_MARKEN - vorher))
}

for runde in $(seq 1 "$runden"); do
    gehalten
    [ "$gehoert" -eq 1 ] || x11_abbruch "hold $runde without focus was heard $gehoert times"
done
x11_notiz "without focus each of $runden holds of $sekunden s was heard once"

klick_aufs_brett
for runde in $(seq 1 "$runden"); do
    gehalten
    [ "$gehoert" -eq 1 ] || x11_abbruch "hold $runde on the focused board was heard $gehoert times"
done
x11_notiz "on the focused board each of $runden holds of $sekunden s was heard once"
