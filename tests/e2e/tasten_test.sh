#!/usr/bin/env bash
# A held key with real input: while nothing in the window has the focus, the window's route
# hears the press and every auto-repeat; once a click has given the board the focus, each hold
# is heard exactly once. On X11 (xdotool; the X server repeats the key) and on Wayland (the
# weston module; the toolkit repeats the key itself, as the compositor tells it).
# Usage: tasten_test.sh x11 ZUSTANDSPROGRAMM
#        tasten_test.sh wayland SKALA ZUSTANDSPROGRAMM WESTON_HILFE
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/zustand.sh"

plattform=${1:-}
case "$plattform" in
    x11) [ $# -eq 2 ] || x11_abbruch "usage: $0 x11 ZUSTANDSPROGRAMM"; programm=$2 ;;
    wayland)
        [ $# -eq 4 ] || x11_abbruch "usage: $0 wayland SKALA ZUSTANDSPROGRAMM WESTON_HILFE"
        skala=$2
        programm=$3
        hilfe=$4
        ;;
    *) x11_abbruch "usage: $0 x11|wayland ..." ;;
esac

readonly halten=1.2
readonly halte_runden=5

taste() {
    if [ "$plattform" = x11 ]; then
        xdotool "key$2" "$1"
    else
        wl_taste "$1" "$([ "$2" = down ] && echo runter || echo hoch)"
    fi
}

# zaehlen — sets gehoert to how many keys the listener has heard once the window has handled
# the marker key (B and C in turn), the markers not counted.
marken=(b c)
marke=0
gehoert=0
zaehlen() {
    local name=${marken[$((marke % 2))]}
    marke=$((marke + 1))
    zustand_nach_marke "${name^^}" eval "taste $name down; taste $name up"
    gehoert=$(($(zustand_wert Tasten) - marke))
}

if [ "$plattform" = x11 ]; then
    x11_server_starten
    x11_programm_starten "$programm"
    fenster=$(x11_fenster_warten "^Zeichenpult$" 20) || x11_abbruch "the board window did not appear"
    x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"
    xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"
    # A quick repeat: many repeated presses in each hold, each a chance for the toolkit to miss
    # that it is one.
    xset r rate 200 100 || x11_abbruch "xset could not set the key repeat"
    klick_aufs_brett() { xdotool mousemove --window "$fenster" 300 300 click 1; }
else
    wl_weston_starten --skala "$skala" --hilfe "$hilfe"
    wl_programm_starten "$programm"
    fenster=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "the board window did not appear"
    read -r fx fy _ <<<"$fenster"
    x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"
    klick_aufs_brett() {
        wl_zeiger "$((fx + 300 / skala))" "$((fy + 300 / skala))"
        wl_knopf links runter
        wl_knopf links hoch
    }
fi

zaehlen
vorher=$gehoert
[ "$vorher" -eq 0 ] || x11_abbruch "$vorher keys heard before any was pressed"
taste a down
sleep "$halten"
taste a up
zaehlen
nachher=$gehoert
[ $((nachher - vorher)) -gt 2 ] ||
    x11_abbruch "without focus a key held for $halten s was heard $((nachher - vorher)) times, without auto-repeat"
x11_notiz "without focus a key held for $halten s was heard $((nachher - vorher)) times"

klick_aufs_brett
for runde in $(seq 1 "$halte_runden"); do
    zaehlen
    vorher=$gehoert
    taste a down
    sleep "$halten"
    taste a up
    zaehlen
    nachher=$gehoert
    [ $((nachher - vorher)) -eq 1 ] ||
        x11_abbruch "hold $runde on the focused board was heard $((nachher - vorher)) times"
done
x11_notiz "on the focused board each of $halte_runden holds of $halten s was heard once"
