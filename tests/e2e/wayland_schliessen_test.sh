#!/usr/bin/env bash
# Closing the window on a Wayland compositor, after wheel turns over the board, ends the program
# run after run: NewZeichenpult returns (the state program then prints "beendet") and the
# process ends with status 0 within 10 s of the close. The runs go in lanes at the same time,
# each lane with a compositor of its own; a run that hangs is ended and counted.
# Usage: wayland_schliessen_test.sh SKALA LAEUFE ZUSTANDSPROGRAMM WESTON_HILFE [BAHNEN]
#   SKALA    the output's scale
#   LAEUFE   runs in all
#   BAHNEN   lanes at once (default 5)
# Internally the script runs itself once per lane: --bahn N LAEUFE SKALA PROGRAMM HILFE.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"

# bahn LAEUFE — the runs of one lane; prints one line "laeufe N haenger H fehler F".
bahn() {
    local laeufe=$1 lauf haenger=0 fehler=0 fenster x y breite hoehe pufferskala
    wl_weston_starten --skala "$skala" --hilfe "$hilfe"
    for lauf in $(seq 1 "$laeufe"); do
        wl_programm_starten "$programm"
        fenster=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "run $lauf: no board window"
        read -r x y breite hoehe pufferskala <<<"$fenster"
        x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "run $lauf: the program did not get ready"
        # Over the board, a little elsewhere each run, so that the pointer enters the new window.
        wl_zeiger "$((x + 50 + lauf % 7)).5" "$((y + 60))"
        # Ten notches toward the user: zoom 2.0, once the window has had them all.
        local i
        for i in $(seq 1 10); do wl_rad rad senkrecht 10 1; done
        local frist
        frist=$(x11_frist 10)
        until grep -q '^Zoomfeld 2.0$' "$X11_ARBEIT/ausgabe"; do
            x11_vor_frist "$frist" || x11_abbruch "run $lauf: the wheel did not zoom to 2.0: $(x11_ausgabe)"
            x11_eingeben $'zustand\n'
            sleep 0.1
        done
        wl_schliessen
        if ! x11_programm_ende_warten 10; then
            haenger=$((haenger + 1))
            x11_notiz "run $lauf at scale $skala: still running 10 s after the close"
            x11_beenden "$X11_PROGRAMM_PID"
            X11_PROGRAMM_PID=""
        elif [ "$X11_PROGRAMM_STATUS" -ne 0 ] || ! grep -q '^beendet$' "$X11_ARBEIT/ausgabe"; then
            fehler=$((fehler + 1))
            x11_notiz "run $lauf at scale $skala: status $X11_PROGRAMM_STATUS, output $(tail -n 1 "$X11_ARBEIT/ausgabe"), standard error: $(x11_fehlerausgabe)"
        fi
        x11_eingabe_schliessen
    done
    echo "laeufe $laeufe haenger $haenger fehler $fehler"
}

if [ "${1:-}" = --bahn ]; then
    [ $# -eq 6 ] || x11_abbruch "usage: $0 --bahn N LAEUFE SKALA PROGRAMM HILFE"
    skala=$4
    programm=$5
    hilfe=$6
    bahn "$3"
    exit 0
fi

[ $# -ge 4 ] || x11_abbruch "usage: $0 SKALA LAEUFE ZUSTANDSPROGRAMM WESTON_HILFE [BAHNEN]"
skala=$1
laeufe=$2
programm=$3
hilfe=$4
bahnen=${5:-5}

ergebnisse=$(mktemp -d "${TMPDIR:-/tmp}/zeichenpult-bahnen.XXXXXX") || x11_abbruch "no temp folder"
trap 'rm -rf "$ergebnisse"' EXIT
pids=()
for b in $(seq 1 "$bahnen"); do
    # The runs shared out; the first lanes take one more when they do not divide evenly.
    anteil=$((laeufe / bahnen + (b <= laeufe % bahnen ? 1 : 0)))
    [ "$anteil" -gt 0 ] || continue
    bash "$0" --bahn "$b" "$anteil" "$skala" "$programm" "$hilfe" >"$ergebnisse/$b" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
[ "$status" -eq 0 ] || x11_abbruch "a lane broke off"
read -r gesamt haenger fehler < <(awk '{ l += $2; h += $4; f += $6 } END { print l, h, f }' "$ergebnisse"/*)
x11_notiz "scale $skala: $gesamt runs, $haenger hung, $fehler ended wrongly"
[ "$gesamt" -eq "$laeufe" ] || x11_abbruch "only $gesamt of $laeufe runs were made"
[ "$haenger" -eq 0 ] && [ "$fehler" -eq 0 ] || x11_abbruch "closing did not end every run"
