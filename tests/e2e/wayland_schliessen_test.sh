#!/usr/bin/env bash
# Closing the window on a Wayland compositor ends the program run after run, with status 0,
# within 10 s of the close and without a word on standard error (a leak report, the toolkit's
# complaint about a lock it finds destroyed). The runs take turns at three
# states of the program:
#   eingabe     the state program after a drag of its rectangle, two keys and ten wheel turns
#               toward the user (zoom 2.0), once its state shows them all; it then prints
#               "beendet", as NewZeichenpult has returned
#   zeichnend   the state program while its worker draws a point each millisecond, so that the
#               window repaints all the time
#   dialog      the program itself while its dialog waits for the menu choice
# and at three settings of Bildbremse (Bildbremse.c), loaded into the program: none, 30 ms and
# 150 ms. The brake holds each frame half-finished on the toolkit's frame thread, where the
# window's teardown met it and the client library aborted on a frame callback released twice;
# 150 ms is past the 100 ms after which the toolkit takes a window whose frame is late for
# hidden. The runs go in lanes at the same time, each lane with a compositor of its own; a run
# that hangs is ended and counted.
# Usage: wayland_schliessen_test.sh SKALA LAEUFE ZUSTANDSPROGRAMM PROGRAMM WESTON_HILFE BILDBREMSE [BAHNEN]
#   SKALA    the output's scale
#   LAEUFE   runs in all
#   BAHNEN   lanes at once (default 5)
# Internally the script runs itself once per lane: --bahn N BAHNEN LAEUFE SKALA ZUSTAND PROGRAMM HILFE BREMSE.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/dialog.sh"

readonly faelle=(eingabe zeichnend dialog)
# The one line on standard error that is no fault: weston's headless session has no cursor
# theme, which the toolkit looks for at scale 3.
readonly ohne_belang='^qt\.qpa\.wayland: Could not load cursor theme'

readonly bremsen=(0 30 150)

# zustand_bis MUSTER LAUF — asks the state program for its state until a line of it matches the
# extended regular expression MUSTER.
zustand_bis() {
    local frist
    frist=$(x11_frist 10)
    until grep -qxE "$1" "$X11_ARBEIT/ausgabe"; do
        x11_vor_frist "$frist" ||
            x11_abbruch "run $2: no state line '$1'; the last state: $(tail -n 13 "$X11_ARBEIT/ausgabe")"
        x11_eingeben $'zustand\n'
        sleep 0.1
    done
}

# lauf G — run G of all: starts the program in its state, closes the window and checks the end.
# Counts into haenger and fehler.
lauf() {
    local g=$1 fall=${faelle[$(($1 % 3))]} bremse=${bremsen[$(($1 / 3 % 3))]}
    local ziel=$zustand vorlauf=() erwartet=beendet
    [ "$fall" = dialog ] && ziel=$dialog
    # The sanitizer's runtime must come first where the program is built with it.
    local vorab
    vorab=$(ldd "$ziel" | awk '$1 ~ /^libasan/ { print $3 }')
    [ "$bremse" -eq 0 ] || vorlauf=(env "LD_PRELOAD=${vorab:+$vorab:}$bildbremse" "BILDBREMSE_MS=$bremse")
    wl_programm_starten "${vorlauf[@]}" "$ziel"
    local fenster x y breite hoehe pufferskala
    fenster=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "run $g: no board window"
    read -r x y breite hoehe pufferskala <<<"$fenster"
    case "$fall" in
        eingabe)
            x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "run $g: the program did not get ready"
            # The rectangle from (40, 40) dragged by 20 device pixels, a little elsewhere each
            # run, so that the pointer enters the new window.
            local px=$((x * skala + 60 + g % 7)) py=$((y * skala + 60))
            wl_zeiger "$(awk -v p="$px" -v s="$skala" 'BEGIN { printf "%.6f", p / s }')" \
                "$(awk -v p="$py" -v s="$skala" 'BEGIN { printf "%.6f", p / s }')"
            wl_knopf links runter
            local schritt
            for schritt in 10 20; do
                wl_zeiger "$(awk -v p="$((px + schritt))" -v s="$skala" 'BEGIN { printf "%.6f", p / s }')" \
                    "$(awk -v p="$py" -v s="$skala" 'BEGIN { printf "%.6f", p / s }')"
            done
            wl_knopf links hoch
            wl_taste a runter
            wl_taste a hoch
            wl_taste b runter
            wl_taste b hoch
            local i
            for i in $(seq 1 10); do wl_rad rad senkrecht 10 1; done
            zustand_bis 'Zoomfeld 2.0' "$g"
            zustand_bis 'Tasten 2' "$g"
            # The drag counts from its first move: 10 pixels to the right, give or take the
            # rounding of a position in logical units.
            zustand_bis 'Verschiebbar Rechteck Rechteck: (49|50|51) 40 120 80' "$g"
            ;;
        zeichnend)
            x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "run $g: the program did not get ready"
            x11_eingeben $'dauerzeichnen\n'
            x11_ausgabe_warten $'bereit\nzeichnet\n' 10 || x11_abbruch "run $g: the worker did not draw"
            ;;
        dialog)
            x11_ausgabe_warten "$menue" 10 || x11_abbruch "run $g: the menu is missing"
            erwartet=""
            ;;
    esac
    wl_schliessen
    if ! x11_programm_ende_warten 10; then
        haenger=$((haenger + 1))
        x11_notiz "run $g ($fall, brake $bremse ms) at scale $skala: still running 10 s after the close"
        x11_beenden "$X11_PROGRAMM_PID"
        X11_PROGRAMM_PID=""
    elif [ "$X11_PROGRAMM_STATUS" -ne 0 ] || grep -qv "$ohne_belang" "$X11_ARBEIT/fehler" ||
        { [ -n "$erwartet" ] && [ "$(tail -n 1 "$X11_ARBEIT/ausgabe")" != "$erwartet" ]; } ||
        { [ -z "$erwartet" ] && [ "$(cat "$X11_ARBEIT/ausgabe")" != "${menue%$'\n'}" ] &&
            [ "$(cat "$X11_ARBEIT/ausgabe")" != "$menue" ]; }; then
        fehler=$((fehler + 1))
        x11_notiz "run $g ($fall, brake $bremse ms) at scale $skala: status $X11_PROGRAMM_STATUS, last output line '$(tail -n 1 "$X11_ARBEIT/ausgabe")', standard error: $(x11_fehlerausgabe)"
    fi
    x11_eingabe_schliessen
}

# bahn B BAHNEN LAEUFE — the runs B, B + BAHNEN, ... below LAEUFE; prints one line
# "laeufe N haenger H fehler F".
bahn() {
    local b=$1 bahnen=$2 laeufe=$3 g n=0
    haenger=0
    fehler=0
    wl_weston_starten --skala "$skala" --hilfe "$hilfe"
    for ((g = b - 1; g < laeufe; g += bahnen)); do
        lauf "$g"
        n=$((n + 1))
    done
    echo "laeufe $n haenger $haenger fehler $fehler"
}

if [ "${1:-}" = --bahn ]; then
    [ $# -eq 9 ] || x11_abbruch "usage: $0 --bahn N BAHNEN LAEUFE SKALA ZUSTAND PROGRAMM HILFE BREMSE"
    skala=$5
    zustand=$6
    dialog=$7
    hilfe=$8
    bildbremse=$9
    bahn "$2" "$3" "$4"
    exit 0
fi

[ $# -ge 6 ] || x11_abbruch "usage: $0 SKALA LAEUFE ZUSTANDSPROGRAMM PROGRAMM WESTON_HILFE BILDBREMSE [BAHNEN]"
skala=$1
laeufe=$2
bahnen=${7:-5}
for datei in "$3" "$4" "$5" "$6"; do [ -f "$datei" ] || x11_abbruch "$datei is missing"; done

ergebnisse=$(mktemp -d "${TMPDIR:-/tmp}/zeichenpult-bahnen.XXXXXX") || x11_abbruch "no temp folder"
trap 'rm -rf "$ergebnisse"' EXIT
beginn=$(date +%s)
pids=()
for b in $(seq 1 "$bahnen"); do
    [ "$b" -le "$laeufe" ] || continue
    bash "$0" --bahn "$b" "$bahnen" "$laeufe" "$skala" "$3" "$4" "$5" "$(realpath "$6")" \
        >"$ergebnisse/$b" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
[ "$status" -eq 0 ] || x11_abbruch "a lane broke off"
read -r gesamt haenger fehler < <(awk '{ l += $2; h += $4; f += $6 } END { print l, h, f }' "$ergebnisse"/*)
x11_notiz "scale $skala: $gesamt runs in $(($(date +%s) - beginn)) s, $haenger hung, $fehler ended wrongly"
[ "$gesamt" -eq "$laeufe" ] || x11_abbruch "only $gesamt of $laeufe runs were made"
[ "$haenger" -eq 0 ] && [ "$fehler" -eq 0 ] || x11_abbruch "closing did not end every run"
