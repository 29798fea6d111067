#!/usr/bin/env bash
# Shapes of a learner's own that write the matrix in every way a learner does (by index, through
# a column, a pointer, memset, std::fill, assigning the field or the whole matrix, swapping
# columns, a range-for), under a private X server: after each is added, registered as draggable
# and dragged, the window's screenshot must show exactly the board's picture (GetBild).
# Usage: schreib_test.sh SCHREIBPROGRAMM BILDPRUEFER
source "$(dirname "$0")/x11.sh"

[ $# -eq 2 ] || x11_abbruch "usage: $0 SCHREIBPROGRAMM BILDPRUEFER"
programm=$1
bildpruefer=$2

readonly weisen="index spalte zeiger zeiger_loescht memset fill feld_zuweisen matrix_zuweisen
umkehren spalten_tauschen bereichs_for memset_schwarz"

x11_server_starten
ordner="$X11_ARBEIT/bilder"
mkdir -p "$ordner"
x11_programm_starten "$programm" "$ordner"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"

n=0
# schritt BEFEHL — sends one line, waits for its picture and compares the window with it.
schritt() {
    n=$((n + 1))
    x11_eingeben "$1"$'\n'
    local frist
    frist=$(x11_frist 30)
    until grep -q -x "bild $n" "$X11_ARBEIT/ausgabe"; do
        x11_programm_laeuft || x11_abbruch "the program ended at '$1': $(x11_fehlerausgabe)"
        x11_vor_frist "$frist" || x11_abbruch "no picture for '$1' within 30 s"
        sleep 0.05
    done
    x11_bild_warten "$fenster" 5 "$bildpruefer" 1 --pbm "$ordner/bild-$n.pbm" ||
        x11_abbruch "after '$1' the window does not show the board's picture"
}

for weise in $weisen; do
    schritt "hinzu $weise 100 100"
    schritt "ziehbar $weise 200 200"
    schritt "ziehen 201 201 30 20"
    x11_notiz "$weise: the window shows the board's picture"
done
x11_schliessen "$fenster"
x11_programm_ende_warten 10 || x11_abbruch "the program still runs after its window closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
