#!/usr/bin/env bash
# Random drags, and random changes from the program's worker thread (moves, texts set to longer,
# shorter and multi-line contents, shapes taken off and added, the board cleared), on the
# platform's real window, at zooms whose cells do not fall on whole device pixels of the
# toolkit's scaled units: after them the window's screenshot must equal, pixel for pixel, the one
# after a full repaint of the board, that one must show the board's picture (GetBild), which
# must be the shapes where they are now, each drawn afresh, and the toolbar must be as before the
# drags. Each repaint after a drag step or a change covers only the cells that changed, so a
# refreshed area that misses a changed device pixel, where the surface works out which cells
# changed or where the toolkit converts them between its units and device pixels, leaves stale
# pixels behind.
# Usage: zug_test.sh wayland SKALA ZUGPROGRAMM BILDPRUEFER WESTON_HILFE
#        zug_test.sh x11 DPI ZUGPROGRAMM BILDPRUEFER
# Settings (environment): E2E_ZUG_SAAT, the first seed (default 17); E2E_ZUG_ANZAHL, the drags,
# the moves and the changes per zoom (default 25 each).
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"

[ $# -ge 4 ] || x11_abbruch "usage: $0 wayland SKALA|x11 DPI ZUGPROGRAMM BILDPRUEFER [WESTON_HILFE]"
plattform=$1
wert=$2
programm=$3
bildpruefer=$4
saat=${E2E_ZUG_SAAT:-17}
anzahl=${E2E_ZUG_ANZAHL:-25}

# antworten_warten MUSTER N — waits until standard output holds N lines that are MUSTER.
antworten_warten() {
    local frist
    frist=$(x11_frist 60)
    until [ "$(grep -c -x -- "$1" "$X11_ARBEIT/ausgabe")" -ge "$2" ]; do
        x11_programm_laeuft || x11_abbruch "the program ended; standard error: $(x11_fehlerausgabe)"
        x11_vor_frist "$frist" || x11_abbruch "no answer '$1' within 60 s"
        sleep 0.05
    done
}

# The shapes of the last state, in the checker's forms (texts the checker cannot draw), and its
# pictures: brett, the board's (GetBild), and frisch, the shapes drawn afresh.
formen_holen() {
    formen=()
    texte=0
    brett=""
    frisch=""
    local zeile
    while IFS= read -r zeile; do
        case "$zeile" in
            "Form "*) formen+=("${zeile#Form }") ;;
            "Text "*) texte=$((texte + 1)) ;;
            "Bild "*) brett=${zeile#Bild } ;;
            "Neu "*) frisch=${zeile#Neu } ;;
        esac
    done < <(awk '/^(Form|Text|Bild|Neu) / { block = block $0 "\n" }
                  /^Zustand Ende$/ { letzter = block; block = "" }
                  END { printf "%s", letzter }' "$X11_ARBEIT/ausgabe")
    [ -n "$brett" ] && [ -n "$frisch" ] || x11_abbruch "the state names no pictures"
    cmp -s "$brett" "$frisch" ||
        x11_abbruch "the board's picture ($brett) is not its shapes drawn afresh ($frisch)"
}

case "$plattform" in
    wayland)
        [ $# -eq 5 ] || x11_abbruch "usage: $0 wayland SKALA ZUGPROGRAMM BILDPRUEFER WESTON_HILFE"
        wl_weston_starten --skala "$wert" --hilfe "$5"
        mkdir -p "$X11_ARBEIT/bilder"
        wl_programm_starten "$programm" "$X11_ARBEIT/bilder"
        read -r x y breite hoehe pufferskala < <(wl_fenster_warten Zeichenpult 20) ||
            x11_abbruch "the board window did not appear"
        links=$((x * pufferskala))
        oben=$((y * pufferskala))
        foto_b=$((breite * pufferskala))
        foto_h=$((hoehe * pufferskala))
        foto() { wl_bildschirmfoto "$1" "$links" "$oben" "$foto_b" "$foto_h"; }
        ;;
    x11)
        x11_server_starten --dpi "$wert"
        mkdir -p "$X11_ARBEIT/bilder"
        x11_programm_starten "$programm" "$X11_ARBEIT/bilder"
        fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
        foto() { x11_bildschirmfoto "$fenster" "$1"; }
        ;;
    *) x11_abbruch "unknown platform $plattform" ;;
esac
antworten_warten bereit 1
# A view whose lower edge lies inside a unit of the platform (an output's scale on Wayland),
# so that an area that reaches it reaches into the toolbar in the platform's units. How the
# layout shares a window's height between view and toolbar is the toolkit's business, and at
# scale 2 it keeps both heights even; so a few heights are tried.
teiler=2
[ "$plattform" = wayland ] && teiler=$wert
zustaende=0
groessen=0
for fensterhoehe in $(seq 550 560); do
    x11_eingeben "groesse 409 $fensterhoehe"$'\n'
    antworten_warten groesse "$((++groessen))"
    x11_eingeben $'zustand\n'
    antworten_warten 'Zustand Ende' "$((++zustaende))"
    raster=$(grep '^Raster ' "$X11_ARBEIT/ausgabe" | tail -n 1 | cut -d' ' -f2)
    [ "$teiler" -le 1 ] || [ $((raster % teiler)) -ne 0 ] && break
done
x11_notiz "window $(grep '^Fenster ' "$X11_ARBEIT/ausgabe" | tail -n 1 | cut -d' ' -f2-), view $raster device pixels high"

# unten DATEI — the window's rows below the board's view (the toolbar), as a PPM on standard
# output.
unten() {
    convert "$1" -crop "+0+$raster" +repage -depth 8 ppm:-
}

# ruhiges_foto DATEI — a screenshot once two taken 0.3 s apart agree, so that no paint is
# still on its way.
ruhiges_foto() {
    local frist vorher="$X11_ARBEIT/vorher.ppm"
    frist=$(x11_frist 20)
    foto "$vorher" || x11_abbruch "no screenshot"
    while :; do
        sleep 0.3
        foto "$1" || x11_abbruch "no screenshot"
        cmp -s "$vorher" "$1" && return 0
        x11_vor_frist "$frist" || x11_abbruch "the window's picture does not settle"
        cp "$1" "$vorher"
    done
}

# wie_voll BEFEHL NAME WAS VORHER — runs BEFEHL, takes the picture at the current zoom once it
# has been painted (NAME-$zoom.ppm), which must differ from VORHER, then one after a full
# repaint (NAME-voll-$zoom.ppm): the two must be the same picture, the board's picture, which
# holds every shape but the texts as the checker draws it. Leaves the full repaint's file in
# $voll.
wie_voll() {
    local nach="$X11_ARBEIT/$2-$zoom.ppm" anders
    x11_eingeben "$1 $anzahl $((saat++))"$'\n'
    antworten_warten 'Zustand Ende' "$((++zustaende))"
    formen_holen
    ruhiges_foto "$nach"
    cmp -s "$4" "$nach" && x11_abbruch "the $3 at zoom $zoom changed nothing"
    x11_eingeben $'voll\n'
    antworten_warten voll "$((++vollzahl))"
    voll="$X11_ARBEIT/$2-voll-$zoom.ppm"
    ruhiges_foto "$voll"
    # The checker's shapes drawn over the board's picture: a shape missing there shows.
    "$bildpruefer" "$zoom_hex" --pbm "$brett" "${formen[@]}" "$voll" >"$X11_ARBEIT/bildbericht" 2>&1 || {
        cat "$X11_ARBEIT/bildbericht" >&2
        x11_abbruch "after the $3 and a full repaint at zoom $zoom the picture is not the board's ($brett) with ${formen[*]}"
    }
    if ! cmp -s "$nach" "$voll"; then
        anders=$(compare -metric AE "$nach" "$voll" null: 2>&1)
        x11_abbruch "after the $3 at zoom $zoom, $anders pixels differ from a full repaint ($2-$zoom.ppm, $2-voll-$zoom.ppm)"
    fi
    x11_notiz "zoom $zoom: $anzahl $3, the picture equals a full repaint of ${formen[*]}"
}

vollzahl=0
zoomzahl=0
# Zooms whose cells cover a fractional number of device pixels, and 2, whose cell edges fall on
# every second device pixel: half a unit of an output at scale 2.
for zoom in 2 1.3 2.5 0.7 3; do
    x11_eingeben "zoom $zoom"$'\n'
    antworten_warten "zoom .*" "$((++zoomzahl))"
    zoom_hex=$(grep '^zoom ' "$X11_ARBEIT/ausgabe" | tail -n 1 | cut -d' ' -f2)
    # The board at this zoom once the zoom change has been painted.
    x11_eingeben $'zustand\n'
    antworten_warten 'Zustand Ende' "$((++zustaende))"
    formen_holen
    raster=$(grep '^Raster ' "$X11_ARBEIT/ausgabe" | tail -n 1 | cut -d' ' -f2)
    vorher_bild="$X11_ARBEIT/anfang-$zoom.ppm"
    ruhiges_foto "$vorher_bild"

    wie_voll ziehen zuege drags "$vorher_bild"
    # A refreshed area of the board must not reach into the toolbar below it either.
    if ! cmp -s <(unten "$vorher_bild") <(unten "$voll"); then
        x11_abbruch "after the drags at zoom $zoom the toolbar differs from before them (anfang-$zoom.ppm, zuege-voll-$zoom.ppm)"
    fi
    # The same for moves from the program's worker thread, each repainting only what it changed.
    wie_voll versetzen versetzt "moves from the worker" "$voll"
    # Texts set, shapes taken off and added, among moves.
    wie_voll wechseln gewechselt "changes from the worker" "$voll"
    # The board cleared right after such changes: at 0.7 the window shows all of it, at 2.5 its
    # upper left part. Then built anew for the drags.
    case "$zoom" in
        2.5 | 0.7)
            wie_voll leeren geleert "changes and the clearing" "$voll"
            [ ${#formen[@]} -eq 0 ] && [ "$texte" -eq 0 ] ||
                x11_abbruch "shapes left after Leeren: ${formen[*]} and $texte texts"
            x11_eingeben "aufbauen 10 $((saat++))"$'\n'
            antworten_warten 'Zustand Ende' "$((++zustaende))"
            ;;
    esac
done
