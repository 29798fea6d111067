#!/usr/bin/env bash
# The whole program under a private X server and window manager.
# Usage: zeichenpult_test.sh FALL PROGRAMM BILDPRUEFER
#   transkript_und_bild  the dialog's transcript for a circle, then the window's picture
#   zoom                 a wheel turn over the board and typing into the zoom field rescale it
#   schliessen           closing the window while the dialog waits for input ends the program
#   dpi192               at Xft.dpi 192 the board is still 400 device pixels wide, pixel for pixel
#   dpi144               the same at Xft.dpi 144
#   dpi72                the same at Xft.dpi 72, where the toolkit does not scale down
#   dpi192_ohne_randr    the same at Xft.dpi 192 on a server without XRandR, with an inherited
#                        QT_SCALE_FACTOR that would break the window
#   ohne_anzeige         without a display: one line on standard error, a non-zero status
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -eq 3 ] || x11_abbruch "usage: $0 FALL PROGRAMM BILDPRUEFER"
fall=$1
programm=$2
bildpruefer=$3

readonly kreis_transkript="${menue}Kreis Eingeben"$'\n'"Aufhaengepunkt"$'\n'\
"X-Wert eingeben: Y-Wert eingeben: Radius: "
# The circle with anchor (100, 100) and radius 50 that the dialog draws for this input.
readonly kreis_eingabe=$'2\n100\n100\n50\n'
readonly kreis_form='kreis:100,100,50'

# Toolkit units of the window's content, set at start-up.
readonly fensterbreite=408
readonly fensterhoehe=549

fenster=""
# A line the toolkit itself writes to standard error in a case, and that is expected there.
toolkit_hinweis=""

starte_programm() {
    x11_programm_starten "$@" "$programm"
    fenster=$(x11_fenster_warten "$titel" 20) || x11_abbruch "the board window did not appear"
}

# The window must be exactly its content size in device pixels.
pruefe_fenstergroesse() {
    local groesse
    groesse=$(x11_fenstergroesse "$fenster")
    [ "$groesse" = "$fensterbreite $fensterhoehe" ] ||
        x11_abbruch "window is $groesse device pixels, expected $fensterbreite $fensterhoehe"
    x11_notiz "window $fenster: $groesse device pixels"
}

# pruefe_bild ZOOM FORM... — waits until the window shows the board at that zoom.
pruefe_bild() {
    local zoom=$1
    shift
    x11_bild_warten "$fenster" 10 "$bildpruefer" "$zoom" "$@" ||
        x11_abbruch "the window does not show the board at zoom $zoom"
    x11_notiz "picture matches the board at zoom $zoom"
}

# Draws the circle through the dialog and checks the complete transcript.
kreis_zeichnen() {
    x11_eingeben "$kreis_eingabe"
    x11_ausgabe_warten "$kreis_transkript" 10 || x11_abbruch "unexpected transcript"
    x11_notiz "transcript as expected"
}

# Closes the window the way a user does and expects the program to end with status 0.
schliessen_und_ende_pruefen() {
    x11_schliessen "$fenster"
    x11_programm_ende_warten 5 || x11_abbruch "the program still runs 5 s after its window closed"
    [ "$X11_PROGRAMM_STATUS" -eq 0 ] ||
        x11_abbruch "exit status $X11_PROGRAMM_STATUS after closing the window"
    x11_notiz "the program ended with status 0 after its window closed"
    # The program logs nothing; a toolkit warning or a sanitizer report would show here.
    if grep -v -x -F -e "$toolkit_hinweis" "$X11_ARBEIT/fehler" | grep -q .; then
        x11_fehlerausgabe >&2
        x11_abbruch "the program wrote to standard error"
    fi
}

fall_transkript_und_bild() {
    x11_server_starten
    starte_programm
    pruefe_fenstergroesse
    # Before any input: the empty framed board.
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "the menu is missing"
    pruefe_bild 1
    kreis_zeichnen
    pruefe_bild 1 "$kreis_form"
    schliessen_und_ende_pruefen
}

fall_zoom() {
    x11_server_starten
    starte_programm
    kreis_zeichnen
    pruefe_bild 1 "$kreis_form"

    # One wheel step toward the user over the board: zoom 1 + 0.1 in single precision.
    xdotool mousemove --window "$fenster" 200 200 click 5 || x11_abbruch "xdotool failed"
    pruefe_bild 1.1 "$kreis_form"

    # Typing 2 over the selected text of the zoom field, at the toolbar's right end.
    local feld_x=$((fensterbreite - 12)) feld_y=$((fensterhoehe - 12))
    xdotool mousemove --window "$fenster" "$feld_x" "$feld_y" click 1 ||
        x11_abbruch "xdotool failed"
    sleep 0.2
    xdotool key ctrl+a type 2 || x11_abbruch "xdotool failed"
    pruefe_bild 2 "$kreis_form"

    # The wheel away from the user goes back one step.
    xdotool mousemove --window "$fenster" 200 200 click 4 || x11_abbruch "xdotool failed"
    pruefe_bild 1.9 "$kreis_form"
    schliessen_und_ende_pruefen
}

fall_schliessen() {
    x11_server_starten
    starte_programm
    # The dialog waits for the menu choice; its input stays open without data.
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "the menu is missing"
    sleep 0.3
    x11_programm_laeuft || x11_abbruch "the program ended without its window being closed"
    schliessen_und_ende_pruefen
    x11_ausgabe_warten "$menue" 1 || x11_abbruch "output after the menu"
}

# At a higher Xft.dpi the layer's setting cancels the toolkit's own scale.
# fall_dpi DPI [SERVER-OPTIONEN...] [-- PROGRAMM-UMGEBUNG...]
fall_dpi() {
    local dpi=$1 server=() umgebung=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        server+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    umgebung=("$@")
    x11_server_starten --dpi "$dpi" "${server[@]}"
    if [ ${#umgebung[@]} -gt 0 ]; then
        starte_programm "$(command -v env)" "${umgebung[@]}"
    else
        starte_programm
    fi
    pruefe_fenstergroesse
    kreis_zeichnen
    pruefe_bild 1 "$kreis_form"
    # Pointer events reach the board at this scale as well.
    xdotool mousemove --window "$fenster" 200 200 click 5 || x11_abbruch "xdotool failed"
    pruefe_bild 1.1 "$kreis_form"
    schliessen_und_ende_pruefen
}

fall_dpi192() {
    fall_dpi 192
}

# 1.5 is not a whole scale: the setting 0.666992 leaves the toolkit a scale of 1.0005, which
# must still round to the same device pixels.
fall_dpi144() {
    fall_dpi 144
}

# Below 96 dpi the toolkit keeps its scale of 1, so the setting must be 1 as well.
fall_dpi72() {
    fall_dpi 72
}

# Without XRandR the X screen is the display; the setting replaces the inherited one.
fall_dpi192_ohne_randr() {
    toolkit_hinweis="There is no XRandR 1.2 and later version available. There will be only fake screen(s) to use."
    fall_dpi 192 --ohne-randr -- QT_SCALE_FACTOR=1e300
}

# Without a display the toolkit would abort; the program says what it needs instead.
fall_ohne_anzeige() {
    x11_vorbereiten
    local status=0
    env -u DISPLAY timeout 20 "$programm" </dev/null >"$X11_ARBEIT/ausgabe" 2>"$X11_ARBEIT/fehler" ||
        status=$?
    [ "$status" -ne 0 ] && [ "$status" -lt 124 ] ||
        x11_abbruch "exit status $status without a display, expected a plain failure"
    [ ! -s "$X11_ARBEIT/ausgabe" ] || x11_abbruch "output on standard output: $(x11_ausgabe)"
    [ "$(wc -l <"$X11_ARBEIT/fehler")" -eq 1 ] && grep -q 'grafische Anzeige' "$X11_ARBEIT/fehler" &&
        grep -q "xvfb-run -a $programm\$" "$X11_ARBEIT/fehler" || {
        x11_fehlerausgabe >&2
        x11_abbruch "standard error is not the one line about the display"
    }
    x11_notiz "without a display: status $status, $(x11_fehlerausgabe)"
}

case "$fall" in
    transkript_und_bild | zoom | schliessen | dpi192 | dpi144 | dpi72 | dpi192_ohne_randr | \
        ohne_anzeige) "fall_$fall" ;;
    *) x11_abbruch "unknown case $fall" ;;
esac
