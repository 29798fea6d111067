#!/usr/bin/env bash
# An exception that escapes a program's own code on the board, under a private X server with
# real input: a receiver, a key listener, the function beside the window, work it hands to
# ImFenster. Each must give one line on standard error that says where it came from and what it
# says, close the window and end the program with status 1; an exception the program catches
# itself changes nothing.
# With VORLAGE, the program is a Windows one, run under Wine in a fresh prefix from that template;
# its lines then end in "\r\n", as a Windows console's text mode writes them.
# AUSLASSEN, an extended regular expression, leaves out the cases whose names match it.
# Usage: ausnahme_test.sh AUSNAHMEPROGRAMM [VORLAGE [AUSLASSEN]]
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -ge 1 ] && [ $# -le 3 ] || x11_abbruch "usage: $0 AUSNAHMEPROGRAMM [VORLAGE [AUSLASSEN]]"
programm=$1 vorlage=${2:-} auslassen=${3:-}
starter=()
nl=$'\n'
# How long the program may take to end after the exception; Wine starts and ends slower.
frist=10
if [ -n "$vorlage" ]; then
    frist=30
    source "$(dirname "$0")/../windows/wine.sh"
    starter=("$WINE64")
    nl=$'\r\n'
fi

readonly ende=". Das Fenster schließt, das Programm endet mit Status 1."
lang_text=$(printf 'x%.0s' $(seq 1 1000))
# One case a line: the case, what sets it off (klick on the rectangle, ziehen it, taste,
# eingabe of a line), and the line expected on standard error ("-" for none, "=N" for std::exit
# with status N while the window paints and another thread draws: no line, status N, no crash,
# run after run).
readonly faelle="\
empfaenger|klick|Zeichenpult: Ausnahme aus MitMausAngeklickt des Empfängers von \"Rechteck\", std::runtime_error: Empfänger kaputt$ende
ziehen|ziehen|Zeichenpult: Ausnahme aus MitMausVerschoben des Empfängers von \"Rechteck\", std::runtime_error: Verschieben kaputt$ende
tastenhoerer|taste|Zeichenpult: Ausnahme aus TasteGedrueckt eines Tastenhörers, std::out_of_range: Taste A kaputt$ende
ganzzahl|taste|Zeichenpult: Ausnahme aus TasteGedrueckt eines Tastenhörers, vom Typ int$ende
arbeiter|eingabe|Zeichenpult: Ausnahme aus der Funktion neben dem Fenster (NewZeichenpult), std::runtime_error: Arbeiter kaputt$ende
imfenster|eingabe|Zeichenpult: Ausnahme aus der Funktion neben dem Fenster (NewZeichenpult), std::logic_error: Fensterarbeit kaputt$ende
imfenster_gefangen|eingabe|-
ohne_text|klick|Zeichenpult: Ausnahme aus MitMausAngeklickt des Empfängers von \"Rechteck\", OhneText: (kein Text)$ende
kein_utf8|klick|Zeichenpult: Ausnahme aus MitMausAngeklickt des Empfängers von \"Rechteck\", std::runtime_error: a?b?(c??$ende
lang|klick|Zeichenpult: Ausnahme aus MitMausAngeklickt des Empfängers von \"Rechteck\", std::length_error: $lang_text …$ende
zeichnen|eingabe|Zeichenpult: Ausnahme aus der Funktion neben dem Fenster (NewZeichenpult), std::runtime_error: Zeichnen kaputt$ende
neuzeichnen|ziehen|Zeichenpult: Ausnahme aus Zeichnen oder IstEnthalten einer Form, std::logic_error: NeuZeichen aus Code, den das Brett gerade ausführt (Zeichnen oder IstEnthalten einer Form): das Brett zeichnet schon$ende
imfenster_zeichnen|eingabe|Zeichenpult: Ausnahme aus der Funktion neben dem Fenster (NewZeichenpult), std::logic_error: ImFenster aus Code, den das Brett gerade ausführt (Zeichnen oder IstEnthalten einer Form), auf einem anderen Thread als dem des Fensters: das Fenster wartet auf das Brett$ende
klickhoerer|klick|Zeichenpult: Ausnahme aus BeiKlick, std::runtime_error: Klick 100 80$ende
loslassen|taste|Zeichenpult: Ausnahme aus TasteLosgelassen eines Tastenhörers, std::runtime_error: Los von A kaputt$ende
bild|eingabe|Zeichenpult: Ausnahme aus JedesBild, std::runtime_error: Bild kaputt$ende
ende_arbeiter|eingabe|=3
ende_hoerer|taste|=4
ende_arbeiter|eingabe|=3
ende_hoerer|taste|=4
ende_arbeiter|eingabe|=3
ende_hoerer|taste|=4"

# The program's standard error. Under Wine without the line ends of a Windows console, and
# without the line Wine's own client writes when a thread of the process is still waiting in it
# while the process ends (the worker, after an exception from it), which is not the program's.
fehlerzeilen() {
    if [ -n "$vorlage" ]; then
        x11_fehlerausgabe | tr -d '\r' |
            grep -v -E '^wine client error:[0-9a-f]+: sendmsg: Socket operation on non-socket$'
    else
        x11_fehlerausgabe
    fi
}

fehler=0
fall_fehler() {
    echo "FEHLER ($1): $2" >&2
    x11_fehlerausgabe >&2
    fehler=1
}

x11_server_starten
[ -z "$vorlage" ] || wine_praefix "$vorlage"
while IFS='|' read -r fall ausloeser zeile; do
    if [ -n "$auslassen" ] && [[ $fall =~ $auslassen ]]; then continue; fi
    x11_programm_starten "${starter[@]}" "$programm" "$fall"
    fenster=$(x11_fenster_warten "$titel" 60) || x11_abbruch "the board window did not appear"
    x11_ausgabe_warten "bereit$nl" 10 || x11_abbruch "the program did not get ready"
    case "$ausloeser" in
        klick) xdotool mousemove --window "$fenster" 100 80 click 1 ;;
        ziehen)
            xdotool mousemove --window "$fenster" 100 80 mousedown 1 sleep 0.2 \
                mousemove --window "$fenster" 110 80 sleep 0.2 mousemove --window "$fenster" 120 80
            ;;
        taste) xdotool windowactivate --sync "$fenster" key a ;;
        eingabe) x11_eingeben $'los\n' ;;
    esac || x11_abbruch "xdotool failed"

    if [ "${zeile:0:1}" = = ]; then
        if ! x11_programm_ende_warten 10; then
            fall_fehler "$fall" "the program still runs 10 s after std::exit"
            x11_beenden "$X11_PROGRAMM_PID"
            X11_PROGRAMM_PID=""
        elif [ "$X11_PROGRAMM_STATUS" -ne "${zeile:1}" ]; then
            fall_fehler "$fall" "exit status $X11_PROGRAMM_STATUS, expected ${zeile:1}"
        elif [ -s "$X11_ARBEIT/fehler" ]; then
            fall_fehler "$fall" "the program wrote to standard error"
        else
            x11_notiz "$fall: status $X11_PROGRAMM_STATUS"
        fi
    elif [ "$zeile" = - ]; then
        # Caught by the program: it goes on, and the window stays until it is closed.
        x11_ausgabe_warten "bereit${nl}gefangen: Fensterarbeit kaputt$nl" 10 ||
            fall_fehler "$fall" "the program did not report the exception it caught"
        sleep 0.5
        x11_programm_laeuft || fall_fehler "$fall" "the program ended by itself"
        xdotool search --onlyvisible --name "$titel" >/dev/null 2>&1 ||
            fall_fehler "$fall" "the window went"
        x11_schliessen "$fenster"
        x11_programm_ende_warten 10 || x11_abbruch "the program still runs after its window closed"
        [ "$X11_PROGRAMM_STATUS" -eq 0 ] ||
            fall_fehler "$fall" "exit status $X11_PROGRAMM_STATUS after closing the window"
        [ ! -s "$X11_ARBEIT/fehler" ] || fall_fehler "$fall" "the program wrote to standard error"
        x11_notiz "$fall: the program went on, and ended with status $X11_PROGRAMM_STATUS"
    else
        if ! x11_programm_ende_warten "$frist"; then
            fall_fehler "$fall" "the program still runs $frist s after the exception"
            x11_beenden "$X11_PROGRAMM_PID"
            X11_PROGRAMM_PID=""
        elif [ "$X11_PROGRAMM_STATUS" -ne 1 ]; then
            fall_fehler "$fall" "exit status $X11_PROGRAMM_STATUS, expected 1"
        elif [ "$(fehlerzeilen)" != "$zeile" ]; then
            fall_fehler "$fall" "standard error is not the line: $zeile"
        elif xdotool search --onlyvisible --name "$titel" >/dev/null 2>&1; then
            fall_fehler "$fall" "the window is still there"
        else
            x11_notiz "$fall: status 1, $(x11_fehlerausgabe)"
        fi
    fi
    [ "$ausloeser" = ziehen ] && xdotool mouseup 1
    x11_eingabe_schliessen
done <<<"$faelle"
exit "$fehler"
