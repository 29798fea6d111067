#!/usr/bin/env bash
# The example program on the board under a private X server and window manager: keys before any
# click reach the listener through the window, a real pointer drag moves the rectangle by the
# dragged distance while its receiver reports every call, the pinned circle stays, and keys after
# a click on the board reach the listener through the board; Ctrl+C and Ctrl+W reach it not.
# Usage: beispiel_test.sh BEISPIEL BILDPRUEFER
source "$(dirname "$0")/x11.sh"

[ $# -eq 2 ] || x11_abbruch "usage: $0 BEISPIEL BILDPRUEFER"
beispiel=$1
bildpruefer=$2

# The shapes the example draws, and its two draggable ones at their start.
readonly feste_formen=(linie:10,480,390,480 kreis:300,40,30 rechteck:250,400,100,40 punkt:200,450)
readonly kreis='kreis:200,240,60'

pruefe_bild() {
    x11_bild_warten "$fenster" 10 "$bildpruefer" 1 "${feste_formen[@]}" "$@" ||
        x11_abbruch "the window does not show the board with $*"
    x11_notiz "picture matches the board with $*"
}

# ziehen X Y X2 Y2 ... — presses the primary button at the first point, moves through the others
# and releases it at the last. The pauses keep every move its own event.
ziehen() {
    xdotool mousemove --window "$fenster" "$1" "$2" mousedown 1 || x11_abbruch "xdotool failed"
    shift 2
    while [ $# -gt 0 ]; do
        sleep 0.2
        xdotool mousemove --window "$fenster" "$1" "$2" || x11_abbruch "xdotool failed"
        shift 2
    done
    sleep 0.2
    xdotool mouseup 1 || x11_abbruch "xdotool failed"
}

x11_server_starten
x11_programm_starten "$beispiel"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
ausgabe=$'bereit\n'
x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the example did not get ready"
pruefe_bild rechteck:40,40,120,80 "$kreis"

# Nothing in the window has the focus yet: every key goes to the window's route.
xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"
xdotool key a space Left || x11_abbruch "xdotool failed"
ausgabe+=$'TasteGedrueckt A\nTasteGedrueckt Space\nTasteGedrueckt Left\n'
x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the keys did not reach the listener"
x11_notiz "keys without focus reached the listener"

# The drag starts at the first move, (101, 80), with the pointer 61, 40 from the anchor, and
# ends at (161, 130): the rectangle moves by (60, 50). The release over the board ends the drag;
# its tap is swallowed, so nothing follows the release.
ziehen 100 80 101 80 130 100 161 130
ausgabe+=$'MitMausAngeklickt Rechteck 40 40 -> true\n'
ausgabe+=$'MitMausVerschoben Rechteck 40 40 -> true\n'
ausgabe+=$'MitMausVerschoben Rechteck 69 60 -> true\n'
ausgabe+=$'MitMausLosgelassen Rechteck 100 90 -> true\n'
x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the receiver's calls differ"
pruefe_bild rechteck:100,90,120,80 "$kreis"

# The circle's receiver refuses every move: it is asked, and the circle stays.
ziehen 260 300 261 300 300 330 330 350
ausgabe+=$'MitMausAngeklickt Kreis 200 240 -> true\n'
ausgabe+=$'MitMausVerschoben Kreis 200 240 -> false\n'
ausgabe+=$'MitMausVerschoben Kreis 200 240 -> false\n'
ausgabe+=$'MitMausLosgelassen Kreis 200 240 -> true\n'
x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the pinned circle's calls differ"
pruefe_bild rechteck:100,90,120,80 "$kreis"
x11_notiz "the pinned circle stayed"

# The click gave the board the focus: its own key route, once per key.
xdotool key b Return || x11_abbruch "xdotool failed"
ausgabe+=$'TasteGedrueckt B\nTasteGedrueckt Return\n'
x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the keys did not reach the listener"
x11_notiz "keys with the board focused reached the listener"

# Ctrl+C copies the picture and Ctrl+W closes the window: the focused board hears the Ctrl key's
# own press, as any key, but neither C nor W.
xdotool key ctrl+c || x11_abbruch "xdotool failed"
xdotool key x || x11_abbruch "xdotool failed"
ausgabe+=$'TasteGedrueckt Control\nTasteGedrueckt X\n'
x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "Ctrl+C reached the listener"
xdotool key ctrl+w || x11_abbruch "xdotool failed"
ausgabe+=$'TasteGedrueckt Control\n'
x11_programm_ende_warten 5 || x11_abbruch "the example still runs 5 s after Ctrl+W"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
x11_ausgabe_warten "$ausgabe" 1 || x11_abbruch "Ctrl+W reached the listener, or output after closing"
