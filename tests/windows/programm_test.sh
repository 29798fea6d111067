#!/usr/bin/env bash
# The Windows program under Wine, on a private X server with a window manager, in a fresh Wine
# prefix. Its transcript must be the Linux build's byte for byte and its window must show the
# board pixel for pixel.
# Usage: programm_test.sh FALL VORLAGE PROGRAMM BILDPRUEFER [ABLAGE]
#   transkript_und_bild  the empty board, a circle through the dialog, its picture, then closing
#   schliessen           closing the window while the dialog waits for a number ends with status 0
#   zeilenenden          input with "\r\n" line ends draws the point
#   wagenruecklauf       a line "20\r\r" stays unreadable, as on Linux
#   beispiel             the example program (given as PROGRAMM): its window opens at the board's
#                        size, its lines end in "\n" alone, as the program's do, and closing it
#                        ends the program with status 0
#   zwischenablage       Ctrl+C puts the board's picture on the clipboard, where ABLAGE (a
#                        Windows program, AblageAbfrage.cpp) reads it as a picture
#   dpi_N                as transkript_und_bild, at LogPixels N: Wine makes every process aware of
#                        display scaling from its start, and the window must still be the board's
#                        size in device pixels, with the board pixel for pixel
hier=$(dirname "$0")
source "$hier/../e2e/x11.sh"
source "$hier/../e2e/dialog.sh"
source "$hier/wine.sh"

[ $# -eq 4 ] || [ $# -eq 5 ] || x11_abbruch "usage: $0 FALL VORLAGE PROGRAMM BILDPRUEFER [ABLAGE]"
fall=$1 vorlage=$2 programm=$3 bildpruefer=$4 ablage=${5:-}

readonly kreis_transkript="${menue}Kreis Eingeben"$'\n'"Aufhaengepunkt"$'\n'\
"X-Wert eingeben: Y-Wert eingeben: Radius: "
readonly fensterbreite=408
readonly fensterhoehe=549

fenster=""

starte_programm() {
    x11_server_starten
    wine_praefix "$vorlage"
    [ -z "${1:-}" ] || wine_logpixels "$1"
    # Wine's first window in a prefix may take a while: its desktop services start with it.
    x11_programm_starten "$WINE64" "$programm"
    fenster=$(x11_fenster_warten "$titel" 60) || x11_abbruch "the board window did not appear"
    x11_ausgabe_warten "$menue" 20 || x11_abbruch "the menu is missing"
    local groesse
    groesse=$(x11_fenstergroesse "$fenster")
    [ "$groesse" = "$fensterbreite $fensterhoehe" ] ||
        x11_abbruch "window is $groesse device pixels, expected $fensterbreite $fensterhoehe"
}

pruefe_bild() {
    x11_bild_warten "$fenster" 15 "$bildpruefer" 1 "$@" ||
        x11_abbruch "the window does not show the board"
    x11_notiz "picture matches the board"
}

schliessen_und_ende_pruefen() {
    x11_schliessen "$fenster"
    x11_programm_ende_warten 10 ||
        x11_abbruch "the program still runs 10 s after its window closed"
    [ "$X11_PROGRAMM_STATUS" -eq 0 ] ||
        x11_abbruch "exit status $X11_PROGRAMM_STATUS after closing the window"
    x11_notiz "the program ended with status 0 after its window closed"
}

kreis_zeichnen_und_schliessen() {
    pruefe_bild
    x11_eingeben $'2\n100\n100\n50\n'
    x11_ausgabe_warten "$kreis_transkript" 10 || x11_abbruch "unexpected transcript"
    pruefe_bild kreis:100,100,50
    schliessen_und_ende_pruefen
}

case "$fall" in
    dpi_*)
        starte_programm "${fall#dpi_}"
        x11_notiz "LogPixels ${fall#dpi_}: the window is $fensterbreite x $fensterhoehe"
        kreis_zeichnen_und_schliessen
        ;;
    transkript_und_bild)
        starte_programm
        kreis_zeichnen_und_schliessen
        ;;
    zwischenablage)
        [ -n "$ablage" ] || x11_abbruch "the case zwischenablage needs ABLAGE"
        starte_programm
        x11_eingeben $'2\n100\n100\n50\n'
        x11_ausgabe_warten "$kreis_transkript" 10 || x11_abbruch "unexpected transcript"
        pruefe_bild kreis:100,100,50
        # Nothing in the window has the focus, so Ctrl+C reaches the window's shortcut.
        xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"
        xdotool key ctrl+c || x11_abbruch "xdotool failed"
        # The picture reaches the clipboard once the program has handled the key.
        frist=$(x11_frist 15)
        until bericht=$("$WINE64" "$ablage" 'C:\ablage.ppm' | tr -d '\r') &&
            [ "${bericht% *}" = "bild 400 500" ]; do
            x11_vor_frist "$frist" || x11_abbruch "no picture of the board on the clipboard: $bericht"
            sleep 0.2
        done
        "$bildpruefer" 1 kreis:100,100,50 "$WINEPREFIX/drive_c/ablage.ppm" ||
            x11_abbruch "the clipboard's picture is not the board"
        x11_notiz "the clipboard holds the board's picture ($bericht)"
        schliessen_und_ende_pruefen
        ;;
    schliessen)
        starte_programm
        x11_eingeben $'2\n'
        x11_ausgabe_warten "${menue}Kreis Eingeben"$'\n'"Aufhaengepunkt"$'\n'"X-Wert eingeben: " 10 ||
            x11_abbruch "unexpected transcript"
        schliessen_und_ende_pruefen
        ;;
    zeilenenden)
        starte_programm
        x11_eingeben $'1\r\n10\r\n20\r\n'
        x11_ausgabe_warten "${menue}X-Wert eingeben: Y-Wert eingeben: " 10 ||
            x11_abbruch "unexpected transcript"
        pruefe_bild punkt:10,20
        schliessen_und_ende_pruefen
        ;;
    wagenruecklauf)
        # A C runtime in text mode would turn "20\r\r\n" into "20\r\n", and the point would pass.
        starte_programm
        x11_eingeben $'1\r\n10\r\n20\r\r\n'
        x11_ausgabe_warten "${menue}X-Wert eingeben: Y-Wert eingeben: falsche Werte eingegeben"$'\n' 10 ||
            x11_abbruch "unexpected transcript"
        x11_eingabe_schliessen
        pruefe_bild
        schliessen_und_ende_pruefen
        ;;
    beispiel)
        x11_server_starten
        wine_praefix "$vorlage"
        x11_programm_starten "$WINE64" "$programm"
        fenster=$(x11_fenster_warten "$titel" 60) || x11_abbruch "the board window did not appear"
        groesse=$(x11_fenstergroesse "$fenster")
        [ "$groesse" = "$fensterbreite $fensterhoehe" ] ||
            x11_abbruch "window is $groesse device pixels, expected $fensterbreite $fensterhoehe"
        x11_ausgabe_warten "bereit"$'\n' 20 ||
            x11_abbruch "the example's first line is not \"bereit\" ended by \"\\n\" alone"
        schliessen_und_ende_pruefen
        ;;
    *) x11_abbruch "unknown case $fall" ;;
esac
