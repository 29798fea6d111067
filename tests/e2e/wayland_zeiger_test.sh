#!/usr/bin/env bash
# The pointer on a Wayland compositor, where its positions have fractions: every tap hits the
# cell of the device pixel under the pointer, at a quarter, a half and three quarters of a
# pixel on either side of the rectangle's edges, at zoom 1 and 2, and a drag moves the rectangle
# by exactly the cells it crossed. The example program reports every question to its receiver.
# The taps and the drag far above the board's lower edge leave every row below it as it was,
# also where a unit of the compositor spans several device pixels.
# Usage: wayland_zeiger_test.sh SKALA BEISPIEL WESTON_HILFE
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"

[ $# -eq 3 ] || x11_abbruch "usage: $0 SKALA BEISPIEL WESTON_HILFE"
skala=$1
beispiel=$2
hilfe=$3

wl_weston_starten --skala "$skala" --hilfe "$hilfe"
wl_programm_starten "$beispiel"
fenster=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "the board window did not appear"
read -r fx fy fb fh fs <<<"$fenster"
erwartet=$'bereit\n'
x11_ausgabe_warten "$erwartet" 10 || x11_abbruch "the example did not get ready"
# The window's device pixels.
rechteck=("$((fx * fs))" "$((fy * fs))" "$((fb * fs))" "$((fh * fs))")
wl_ruhiges_foto "$X11_ARBEIT/anfang.ppm" "${rechteck[@]}" || x11_abbruch "no steady screenshot"

# unter_dem_brett DATEI — the rows below the board's 500, as a PPM on standard output.
unter_dem_brett() {
    convert "$1" -crop "+0+500" +repage -depth 8 ppm:-
}

# The example's draggable rectangle: anchor, width and height in board cells.
ax=40
ay=40
readonly breite=120 hoehe=80
zoom=1

# zeiger DX DY — the pointer over device pixel position (DX, DY) of the window's content; the
# compositor takes logical units, the device position divided by the scale.
zeiger() {
    wl_zeiger "$(awk -v f="$fx" -v d="$1" -v s="$skala" 'BEGIN { printf "%.6f", f + d / s }')" \
        "$(awk -v f="$fy" -v d="$2" -v s="$skala" 'BEGIN { printf "%.6f", f + d / s }')"
}

# zelle D — the board cell that shows device position D at the current zoom.
zelle() {
    awk -v d="$1" -v z="$zoom" 'BEGIN { printf "%d", int(int(d) / z) }'
}

trifft() {
    local x y
    x=$(zelle "$1")
    y=$(zelle "$2")
    [ "$x" -ge "$ax" ] && [ "$x" -le $((ax + breite)) ] && [ "$y" -ge "$ay" ] &&
        [ "$y" -le $((ay + hoehe)) ]
}

# tippen DX DY — a primary click there; a hit asks the rectangle's receiver twice.
tippen() {
    zeiger "$1" "$2"
    wl_knopf links runter
    wl_knopf links hoch
    if trifft "$1" "$2"; then
        erwartet+="MitMausAngeklickt Rechteck $ax $ay -> true"$'\n'
        erwartet+="MitMausLosgelassen Rechteck $ax $ay -> true"$'\n'
    fi
}

# ziehen DX DY DX1 DY1 DX2 DY2 — presses there, starts the drag at the first move and moves on
# to the second, where it releases: the anchor keeps the offset the first move found.
ziehen() {
    zeiger "$1" "$2"
    wl_knopf links runter
    zeiger "$3" "$4"
    zeiger "$5" "$6"
    wl_knopf links hoch
    local dx dy
    dx=$(($(zelle "$3") - ax))
    dy=$(($(zelle "$4") - ay))
    erwartet+="MitMausAngeklickt Rechteck $ax $ay -> true"$'\n'
    erwartet+="MitMausVerschoben Rechteck $ax $ay -> true"$'\n'
    ax=$(($(zelle "$5") - dx))
    ay=$(($(zelle "$6") - dy))
    erwartet+="MitMausLosgelassen Rechteck $ax $ay -> true"$'\n'
}

# Taps on both sides of the left and right edges, and of the bottom edge, each pixel hit at a
# quarter, a half and three quarters. Device pixel edges of the rectangle: the first pixel of
# its first cell and the last pixel of its last cell.
kanten_tippen() {
    local links=$((ax * zoom)) rechts=$(((ax + breite + 1) * zoom - 1))
    local unten=$(((ay + hoehe + 1) * zoom - 1)) mitte_x=$(((ax + breite / 2) * zoom))
    local mitte_y=$(((ay + hoehe / 2) * zoom)) teil
    for teil in 25 5 75; do
        tippen "$((links - 1)).$teil" "$mitte_y.$teil"
        tippen "$links.$teil" "$mitte_y.$teil"
        tippen "$rechts.$teil" "$mitte_y.$teil"
        tippen "$((rechts + 1)).$teil" "$mitte_y.$teil"
        tippen "$mitte_x.$teil" "$unten.$teil"
        tippen "$mitte_x.$teil" "$((unten + 1)).$teil"
    done
}

kanten_tippen
# The drag finds its offset at x.75, where a rounded position lies one pixel on, and ends at
# .25, where it does not: a rounded start would shift the rectangle by one cell.
ziehen 100.75 80.75 101.75 81.75 111.25 86.25
x11_ausgabe_warten "$erwartet" 10 || x11_abbruch "zoom 1: the receiver's calls differ"
x11_notiz "scale $skala, zoom 1: taps hit the cells under the pointer, the drag moved the rectangle to $ax $ay"
wl_ruhiges_foto "$X11_ARBEIT/gezogen.ppm" "${rechteck[@]}" || x11_abbruch "no steady screenshot"
cmp -s <(unter_dem_brett "$X11_ARBEIT/anfang.ppm") <(unter_dem_brett "$X11_ARBEIT/gezogen.ppm") ||
    x11_abbruch "the taps and the drag changed rows below the board (anfang.ppm, gezogen.ppm)"

# Ten notches toward the user: zoom 2. Each cell is two device pixels wide, so a rounded
# position also misses the cell at three quarters of a cell's first pixel.
for i in $(seq 1 10); do wl_rad rad senkrecht 10 1; done
zoom=2
kanten_tippen
ziehen 121.75 121.75 123.75 123.75 144.25 150.25
x11_ausgabe_warten "$erwartet" 10 || x11_abbruch "zoom 2: the receiver's calls differ"
x11_notiz "scale $skala, zoom 2: taps hit the cells under the pointer, the drag moved the rectangle to $ax $ay"

wl_schliessen
x11_programm_ende_warten 10 || x11_abbruch "the example still runs 10 s after its window was closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
