#!/usr/bin/env bash
# The whole program on a Wayland compositor (weston, headless backend): one board pixel must be
# one device pixel at any output scale, also when an X display (Xwayland, with the desktop's
# text scaling in Xft.dpi) is set beside it.
# Usage: wayland_test.sh SKALA mit|ohne PROGRAMM BILDPRUEFER WESTON_HILFE
#   SKALA     the output's scale (weston takes whole numbers)
#   mit|ohne  with or without Xwayland
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -eq 5 ] || x11_abbruch "usage: $0 SKALA mit|ohne PROGRAMM BILDPRUEFER WESTON_HILFE"
skala=$1
xwayland=$2
programm=$3
bildpruefer=$4
hilfe=$5

if [ "$xwayland" = mit ]; then
    wl_weston_starten --skala "$skala" --hilfe "$hilfe" --xwayland
    # A desktop's text scaling on the X side; the toolkit's Wayland platform ignores it, so
    # start-up must too.
    printf 'Xft.dpi: 120\n' | xrdb -nocpp -merge || x11_abbruch "xrdb -merge failed on $DISPLAY"
else
    wl_weston_starten --skala "$skala" --hilfe "$hilfe"
fi

wl_programm_starten "$programm"
fenster=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "the board window did not appear"
read -r x y breite hoehe pufferskala <<<"$fenster"

# The window's content in device pixels: 408 x 549 toolkit units at a ratio of 1. The
# compositor measures a window in logical units, so at an even scale an odd height cannot be
# expressed: the toolkit rounds 549 / 2 = 274.5 up and the buffer is one row higher.
erwartet_b=408
erwartet_h=$(((549 + skala - 1) / skala * skala))
geraet_b=$((breite * pufferskala))
geraet_h=$((hoehe * pufferskala))
[ "$pufferskala" -eq "$skala" ] ||
    x11_abbruch "the window's buffer scale is $pufferskala on an output of scale $skala"
[ "$geraet_b $geraet_h" = "$erwartet_b $erwartet_h" ] ||
    x11_abbruch "window is $geraet_b x $geraet_h device pixels, expected $erwartet_b x $erwartet_h"
x11_notiz "window: $breite x $hoehe logical units at buffer scale $pufferskala, $geraet_b x $geraet_h device pixels"

# The empty board, then the circle the dialog draws, pixel for pixel in a screenshot of the
# output (device pixels).
links=$((x * skala))
oben=$((y * skala))
x11_ausgabe_warten "$menue" 10 || x11_abbruch "the menu is missing"
wl_bild_warten 30 "$links" "$oben" "$geraet_b" "$geraet_h" "$bildpruefer" 1 ||
    x11_abbruch "the screenshot does not show the empty board one to one"
x11_eingeben $'2\n100\n100\n50\n'
x11_ausgabe_warten "${menue}Kreis Eingeben"$'\n'"Aufhaengepunkt"$'\n'"X-Wert eingeben: Y-Wert eingeben: Radius: " 10 ||
    x11_abbruch "unexpected transcript"
wl_bild_warten 30 "$links" "$oben" "$geraet_b" "$geraet_h" "$bildpruefer" 1 kreis:100,100,50 ||
    x11_abbruch "the screenshot does not show the circle one to one"
x11_notiz "the screenshot shows the board pixel for pixel"

# Closing the window, as the compositor asks a window to close, ends the program with status 0.
wl_schliessen
x11_programm_ende_warten 5 || x11_abbruch "the program still runs 5 s after its window was closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS after closing the window"
if [ -s "$X11_ARBEIT/fehler" ]; then
    x11_fehlerausgabe >&2
    x11_abbruch "the program wrote to standard error"
fi
x11_notiz "the program ended with status 0 after its window was closed"
