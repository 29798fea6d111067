#!/usr/bin/env bash
# The three short examples with real input, each under its own server:
#   klicks   every click anywhere on the board prints its cell and sets a point there, on empty
#            board and on a shape, with each button, at zoom 1 and 2; a click beside the board
#            prints nothing (X11, xdotool); on Wayland at positions with fractions;
#   spiel    the box moves while an arrow key is held and stops at its release, the same with
#            nothing focused, with the focus on the board and on the zoom field (X11 with a quick
#            key repeat; Wayland, where the toolkit repeats the key itself);
#   ball     the ball moves by itself: two screenshots show it at two places, each time the
#            board's circle pixel for pixel.
# Usage: beispiele_test.sh klicks|ball PROGRAMM BILDPRUEFER
#        beispiele_test.sh klicks_wayland SKALA PROGRAMM BILDPRUEFER WESTON_HILFE
#        beispiele_test.sh spiel x11 PROGRAMM BILDPRUEFER
#        beispiele_test.sh spiel wayland PROGRAMM BILDPRUEFER WESTON_HILFE
# With BEISPIEL_WINE_VORLAGE set (a Wine template prefix, see tests/windows/wine.sh), the X11
# cases run a Windows build of the example under Wine, whose lines end in "\r\n".
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
zeilenende=$'\n'
if [ -n "${BEISPIEL_WINE_VORLAGE:-}" ]; then
    source "$(dirname "$0")/../windows/wine.sh"
    zeilenende=$'\r\n'
fi

# starten PROGRAMM — the example under the X server, natively or under Wine.
starten() {
    if [ -n "${BEISPIEL_WINE_VORLAGE:-}" ]; then
        wine_praefix "$BEISPIEL_WINE_VORLAGE"
        x11_programm_starten "$WINE64" "$1"
    else
        x11_programm_starten "$1"
    fi
}

fall=${1:-}
shift || true

# foto DATEI — the window's content as a PPM, on either platform.
foto() {
    if [ "$plattform" = x11 ]; then
        x11_bildschirmfoto "$fenster" "$1"
    else
        wl_bildschirmfoto "$1" "${rechteck[@]}"
    fi
}

# lage FORM GROESSE — takes screenshots until one shows a single shape of the kind FORM (kreis or
# rechteck) with bounding square GROESSE, pixel for pixel as the board draws it there, and prints
# its anchor "X Y". A screenshot taken while the window flushes a frame may show half of one; the
# next shows a whole one.
lage() {
    local form=$1 groesse=$2 bild="$X11_ARBEIT/lage.ppm" frist x0 y0 x1 y1 ausmass
    frist=$(x11_frist 10)
    while :; do
        if foto "$bild" && read -r x0 y0 x1 y1 < <("$bildpruefer" --umriss "$bild"); then
            ausmass=$((x1 - x0))
            if [ "$ausmass" -eq "$groesse" ] && [ $((y1 - y0)) -eq "$groesse" ]; then
                if [ "$form" = kreis ]; then
                    shape="kreis:$x0,$y0,$((groesse / 2))"
                else
                    shape="rechteck:$x0,$y0,$groesse,$groesse"
                fi
                if "$bildpruefer" 1 --breite 400 "$shape" "$bild" >"$X11_ARBEIT/lagebericht" 2>&1
                then
                    echo "$x0 $y0"
                    return 0
                fi
            fi
        fi
        x11_vor_frist "$frist" || {
            cat "$X11_ARBEIT/lagebericht" 2>/dev/null >&2
            cp "$bild" "$X11_ARBEIT/keine-lage.ppm"
            x11_abbruch "no screenshot shows the $form alone where the board draws it"
        }
        sleep 0.1
    done
}

case "$fall" in
    klicks)
        [ $# -eq 2 ] || x11_abbruch "usage: $0 klicks PROGRAMM BILDPRUEFER"
        programm=$1 bildpruefer=$2 plattform=x11
        x11_server_starten
        starten "$programm"
        fenster=$(x11_fenster_warten '^Zeichenpult$' 60) || x11_abbruch "no board window"
        x11_bild_warten "$fenster" 10 "$bildpruefer" 1 || x11_abbruch "the empty board is missing"
        klick() { xdotool mousemove --window "$fenster" "$1" "$2" click "$3" || x11_abbruch "xdotool failed"; }
        ausgabe=""
        # Empty board, every button; then the same cell again, which now holds a point; the
        # frame's corner cell; beside the board, on the view's last columns: nothing.
        klick 150 120 1
        ausgabe+="150 120$zeilenende"
        x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "a click on empty board was not told"
        klick 300 400 3
        klick 37 451 2
        klick 150 120 1
        klick 0 0 1
        klick 403 10 1
        ausgabe+="300 400${zeilenende}37 451${zeilenende}150 120${zeilenende}0 0$zeilenende"
        x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the clicks were not told as they came"
        x11_bild_warten "$fenster" 10 "$bildpruefer" 1 punkt:150,120 punkt:300,400 punkt:37,451 \
            punkt:0,0 || x11_abbruch "the points are not where the clicks were"
        # Zoom 2 typed into the zoom field: a click at (301, 201) is cell (150, 100).
        read -r fb fh < <(x11_fenstergroesse "$fenster")
        klick $((fb - 20)) $((fh - 11)) 1
        xdotool type --delay 100 2 || x11_abbruch "xdotool failed"
        x11_bild_warten "$fenster" 10 "$bildpruefer" 2 punkt:150,120 punkt:300,400 \
            punkt:37,451 punkt:0,0 || x11_abbruch "the board is not at zoom 2"
        klick 301 201 1
        klick 75 61 3
        ausgabe+="150 100${zeilenende}37 30$zeilenende"
        x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the clicks at zoom 2 were not told"
        x11_bild_warten "$fenster" 10 "$bildpruefer" 2 punkt:150,120 punkt:300,400 \
            punkt:37,451 punkt:0,0 punkt:150,100 punkt:37,30 ||
            x11_abbruch "the points at zoom 2 are not where the clicks were"
        x11_notiz "every click was told with its cell and set its point, at zoom 1 and 2"
        ;;
    klicks_wayland)
        # On Wayland the pointer's positions have fractions of a device pixel: each click is
        # the cell of the device pixel under it, at output scale SKALA.
        [ $# -eq 4 ] || x11_abbruch "usage: $0 klicks_wayland SKALA PROGRAMM BILDPRUEFER HILFE"
        skala=$1 programm=$2 bildpruefer=$3
        wl_weston_starten --skala "$skala" --hilfe "$4"
        wl_programm_starten "$programm"
        fensterzeile=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "no board window"
        read -r fx fy fb fh fs <<<"$fensterzeile"
        rechteck=("$((fx * fs))" "$((fy * fs))" "$((fb * fs))" "$((fh * fs))")
        wl_bild_warten 30 "${rechteck[@]}" "$bildpruefer" 1 || x11_abbruch "the empty board is missing"
        ausgabe=""
        punkte=()
        # klick DX DY KNOPF — a click at device position (DX, DY) of the window's content, with
        # fractions; the cell is the whole part.
        klick() {
            wl_zeiger "$(awk -v f="$fx" -v d="$1" -v s="$skala" 'BEGIN { printf "%.6f", f + d / s }')" \
                "$(awk -v f="$fy" -v d="$2" -v s="$skala" 'BEGIN { printf "%.6f", f + d / s }')"
            wl_knopf "$3" runter
            wl_knopf "$3" hoch
            local x=${1%.*} y=${2%.*}
            ausgabe+="$x $y$zeilenende"
            punkte+=("punkt:$x,$y")
        }
        klick 150.5 120.75 links
        klick 299.9 400.1 rechts
        klick 37.25 451.5 mitte
        klick 150.5 120.25 links
        # Off the window, so the compositor's screenshot shows no pointer over the board.
        wl_zeiger "$((fx + fb + 100))" "$((fy + 10))"
        x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "the clicks were not told with their cells"
        wl_bild_warten 30 "${rechteck[@]}" "$bildpruefer" 1 "${punkte[@]}" ||
            x11_abbruch "the points are not where the clicks were"
        x11_notiz "every click at scale $skala was told with the cell of its device pixel"
        ;;
    ball)
        [ $# -eq 2 ] || x11_abbruch "usage: $0 ball PROGRAMM BILDPRUEFER"
        programm=$1 bildpruefer=$2 plattform=x11
        x11_server_starten
        starten "$programm"
        fenster=$(x11_fenster_warten '^Zeichenpult$' 60) || x11_abbruch "no board window"
        read -r x1 y1 < <(lage kreis 40)
        sleep 0.3
        read -r x2 y2 < <(lage kreis 40)
        [ "$y1" -eq 230 ] && [ "$y2" -eq 230 ] || x11_abbruch "the ball left its row: $y1, $y2"
        [ "$x1" -ne "$x2" ] || x11_abbruch "the ball stayed at $x1 for 0.3 s"
        x11_notiz "the ball rolled from $x1 to $x2 by itself"
        ;;
    spiel)
        plattform=${1:-}
        case "$plattform" in
            x11)
                [ $# -eq 3 ] || x11_abbruch "usage: $0 spiel x11 PROGRAMM BILDPRUEFER"
                programm=$2 bildpruefer=$3
                x11_server_starten
                starten "$programm"
                fenster=$(x11_fenster_warten '^Zeichenpult$' 60) || x11_abbruch "no board window"
                xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool failed"
                # A quick repeat gives a held key many chances to go wrong.
                xset r rate 200 100 || x11_abbruch "xset could not set the key repeat"
                read -r fb fh < <(x11_fenstergroesse "$fenster")
                taste() { xdotool "key$2" "$1" || x11_abbruch "xdotool failed"; }
                klick() { xdotool mousemove --window "$fenster" "$1" "$2" click 1 || x11_abbruch "xdotool failed"; }
                ;;
            wayland)
                [ $# -eq 4 ] || x11_abbruch "usage: $0 spiel wayland PROGRAMM BILDPRUEFER HILFE"
                programm=$2 bildpruefer=$3
                wl_weston_starten --skala 1 --hilfe "$4"
                wl_programm_starten "$programm"
                fensterzeile=$(wl_fenster_warten Zeichenpult 20) || x11_abbruch "no board window"
                read -r fx fy fb fh fs <<<"$fensterzeile"
                rechteck=("$fx" "$fy" "$fb" "$fh")
                taste() {
                    local richtung=runter
                    [ "$2" = up ] && richtung=hoch
                    wl_taste "$1" "$richtung"
                }
                # The compositor's screenshots show the pointer: it leaves the window after
                # the click.
                klick() {
                    wl_zeiger "$((fx + $1))" "$((fy + $2))"
                    wl_knopf links runter
                    wl_knopf links hoch
                    wl_zeiger "$((fx + fb + 100))" "$((fy + 10))"
                }
                ;;
            *) x11_abbruch "usage: $0 spiel x11|wayland ..." ;;
        esac
        # halten TASTE — holds the key for about 0.8 s (two pauses and a screenshot, which takes
        # a while under weston), far enough from the edges; checks that the box moves while it
        # is held and stands still after the release.
        halten() {
            local x0 y0 xm ym xa ya xb yb
            read -r x0 y0 < <(lage rechteck 40)
            taste "$1" down
            sleep 0.35
            read -r xm ym < <(lage rechteck 40)
            sleep 0.35
            taste "$1" up
            sleep 0.3
            read -r xa ya < <(lage rechteck 40)
            sleep 0.5
            read -r xb yb < <(lage rechteck 40)
            [ "$ya" -eq "$y0" ] && [ "$yb" -eq "$y0" ] || x11_abbruch "$1 moved the box up or down"
            [ "$xa $ya" = "$xb $yb" ] ||
                x11_abbruch "$1 ($wo): the box went on from $xa to $xb after the release"
            local weg=$((xa - x0)) mitte=$((xm - x0))
            [ "$1" = Left ] || [ "$1" = links ] && weg=$((-weg)) mitte=$((-mitte))
            [ "$mitte" -ge 20 ] || x11_abbruch "$1 ($wo): the box moved $mitte pixels in 0.35 s of holding"
            [ "$weg" -ge $((mitte + 20)) ] || x11_abbruch "$1 ($wo): the box stopped while held ($mitte, then $weg pixels)"
            [ "$weg" -le 175 ] || x11_abbruch "$1 ($wo): the box moved $weg pixels in less than a second"
            x11_notiz "$1 ($wo): $mitte pixels at the screenshot in the hold, $weg at its end, then still"
        }
        if [ "$plattform" = x11 ]; then rechts=Right links=Left; else rechts=rechts links=links; fi
        read -r x y < <(lage rechteck 40)
        [ "$x $y" = "180 230" ] || x11_abbruch "the box starts at $x $y"
        wo="nothing focused"
        halten "$rechts"
        halten "$links"
        wo="board focused"
        klick 30 480
        halten "$rechts"
        halten "$links"
        wo="zoom field focused"
        klick $((fb - 20)) $((fh - 11))
        halten "$rechts"
        halten "$links"
        ;;
    *) x11_abbruch "usage: $0 klicks|ball|spiel ..." ;;
esac
