#!/usr/bin/env bash
# End of input on a Windows console: in a console window (wineconsole, on a private X server) a
# line that begins with Ctrl+Z ends the input, as the C runtime's text mode ends it; over a pipe
# Ctrl+Z is a byte like any other. PROGRAMM reads three lines through the console reader and
# writes what each read gave into a file (KonsolenEnde.cpp).
# Usage: konsole_ende_test.sh FALL VORLAGE PROGRAMM
#   konsole  typed: "abc", Enter, Ctrl+Z, Enter: the reads give "abc", "", "" (the input has
#            ended, so the third read does not wait for more)
#   rohr     piped: "abc\r\n\x1a\r\ndef\r\n": the reads give "abc", "\x1a", "def"
hier=$(dirname "$0")
source "$hier/../e2e/x11.sh"
source "$hier/wine.sh"

[ $# -eq 3 ] || x11_abbruch "usage: $0 FALL VORLAGE PROGRAMM"
fall=$1 vorlage=$2 programm=$3

x11_server_starten
wine_praefix "$vorlage"
ergebnis="$WINEPREFIX/drive_c/ergebnis.txt"

case "$fall" in
    konsole)
        windows_programm=$("$WINE64" winepath -w "$programm" 2>/dev/null | tr -d '\r')
        [ -n "$windows_programm" ] || x11_abbruch "winepath found no Windows path for $programm"
        x11_programm_starten "$WINE64" wineconsole "$windows_programm" 'C:\ergebnis.txt'
        # The console window is titled with the command it runs.
        fenster=$(x11_fenster_warten "$(basename "$programm" .exe)" 60) ||
            x11_abbruch "the console window did not appear"
        xdotool windowactivate --sync "$fenster" 2>/dev/null
        tippen() {
            xdotool "$@" || x11_abbruch "xdotool $* failed"
            sleep 0.3
        }
        tippen type --window "$fenster" --delay 30 abc
        tippen key --window "$fenster" Return
        tippen key --window "$fenster" ctrl+z
        # Wine's console may hand the line over at Ctrl+Z already; then the program has ended
        # and its window is gone before the Enter.
        sleep 0.5
        if x11_programm_laeuft && ! xdotool key --window "$fenster" Return 2>/dev/null &&
            x11_programm_laeuft; then
            x11_abbruch "xdotool could not press Enter in the console"
        fi
        erwartet=$'abc\n\n\n'
        ;;
    rohr)
        x11_programm_starten "$WINE64" "$programm" 'C:\ergebnis.txt'
        x11_eingeben $'abc\r\n\x1a\r\ndef\r\n'
        x11_eingabe_schliessen
        erwartet=$'abc\n\\x1a\ndef\n'
        ;;
    *) x11_abbruch "unknown case $fall" ;;
esac

x11_programm_ende_warten 30 || x11_abbruch "the program still runs 30 s after the input"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
[ -f "$ergebnis" ] || x11_abbruch "the program wrote no result"
if [ "$(cat "$ergebnis"; echo x)" != "${erwartet}x" ]; then
    echo "the reads gave (one line each):" >&2
    diff <(printf '%s' "$erwartet") "$ergebnis" >&2
    exit 1
fi
x11_notiz "$fall: the reads gave $(tr '\n' '|' <"$ergebnis")"
