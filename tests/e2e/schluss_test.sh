#!/usr/bin/env bash
# Closing the window while state requests keep arriving: the worker keeps asking for work on the
# window's thread while the window goes. Every run must end with status 0 and no crash.
# Usage: schluss_test.sh ZUSTANDSPROGRAMM [RUNS]
source "$(dirname "$0")/x11.sh"

[ $# -ge 1 ] || x11_abbruch "usage: $0 ZUSTANDSPROGRAMM [RUNS]"
programm=$1
laeufe=${2:-10}

x11_server_starten
for lauf in $(seq 1 "$laeufe"); do
    x11_programm_starten "$programm"
    fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "run $lauf: no board window"
    x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "run $lauf: the program did not get ready"
    # Requests without pause, until the program stops reading and the pipe breaks.
    (while printf 'zustand\n'; do :; done) >&"$X11_EINGABE_FD" 2>/dev/null &
    zufuhr=$!
    # The close comes while the answers flow, after the first one.
    frist=$(x11_frist 10)
    until grep -q '^Zustand Ende$' "$X11_ARBEIT/ausgabe"; do
        x11_vor_frist "$frist" || x11_abbruch "run $lauf: no state was answered while the window was open"
        sleep 0.01
    done
    sleep 0.$((RANDOM % 5))
    x11_schliessen "$fenster"
    x11_programm_ende_warten 10 || x11_abbruch "run $lauf: still running 10 s after the close"
    kill "$zufuhr" 2>/dev/null
    wait "$zufuhr" 2>/dev/null
    x11_eingabe_schliessen
    [ "$X11_PROGRAMM_STATUS" -eq 0 ] ||
        x11_abbruch "run $lauf: exit status $X11_PROGRAMM_STATUS; standard error: $(x11_fehlerausgabe)"
    grep -q '^Zustand Ende$' "$X11_ARBEIT/ausgabe" ||
        x11_abbruch "run $lauf: no state was answered while the window was open"
done
x11_notiz "$laeufe runs closed under state requests, each with status 0"
