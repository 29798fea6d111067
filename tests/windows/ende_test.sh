#!/usr/bin/env bash
# std::exit(n) from the function beside the window and from a key listener, while the window
# paints and another thread draws without pause, in the Windows build under Wine: the program
# ends with n, within seconds, writes nothing to standard error and does not crash, run after
# run (the program is the Linux end-to-end tests' Ausnahmeprogramm, built for Windows).
# Usage: ende_test.sh VORLAGE AUSNAHMEPROGRAMM
hier=$(dirname "$0")
source "$hier/../e2e/x11.sh"
source "$hier/../e2e/dialog.sh"
source "$hier/wine.sh"

[ $# -eq 2 ] || x11_abbruch "usage: $0 VORLAGE AUSNAHMEPROGRAMM"
vorlage=$1 programm=$2

# The case, what sets it off, the status expected.
readonly faelle="\
ende_arbeiter|eingabe|3
ende_hoerer|taste|4
ende_arbeiter|eingabe|3
ende_hoerer|taste|4
ende_arbeiter|eingabe|3
ende_hoerer|taste|4"

fehler=0
fall_fehler() {
    echo "FEHLER ($1): $2" >&2
    x11_fehlerausgabe >&2
    fehler=1
}

x11_server_starten
wine_praefix "$vorlage"
while IFS='|' read -r fall ausloeser status; do
    # Wine's first window in a prefix may take a while: its desktop services start with it.
    x11_programm_starten "$WINE64" "$programm" "$fall"
    fenster=$(x11_fenster_warten "$titel" 60) || x11_abbruch "the board window did not appear"
    # The program's standard output is in text mode: its line ends in "\r\n".
    x11_ausgabe_warten $'bereit\r\n' 20 || x11_abbruch "the program did not get ready"
    # Let the drawing thread and the paints run a while first.
    sleep 0.5
    case "$ausloeser" in
        taste) xdotool windowactivate --sync "$fenster" key a ;;
        eingabe) x11_eingeben $'los\n' ;;
    esac || x11_abbruch "xdotool failed"
    if ! x11_programm_ende_warten 15; then
        fall_fehler "$fall" "the program still runs 15 s after std::exit"
        x11_beenden "$X11_PROGRAMM_PID"
        X11_PROGRAMM_PID=""
    elif [ "$X11_PROGRAMM_STATUS" -ne "$status" ]; then
        fall_fehler "$fall" "exit status $X11_PROGRAMM_STATUS, expected $status"
    elif [ -s "$X11_ARBEIT/fehler" ]; then
        fall_fehler "$fall" "the program wrote to standard error"
    else
        x11_notiz "$fall: status $X11_PROGRAMM_STATUS"
    fi
    x11_eingabe_schliessen
done <<<"$faelle"
exit "$fehler"
