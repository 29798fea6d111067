#!/usr/bin/env bash
# A monkey at the state program's window: thousands of random real input events (moves,
# clicks and drags with every button, wheel turns, keys, text typed into the zoom field, window
# resizes) from a fixed seed. While they arrive and afterwards the program must still run and
# answer, and its zoom must lie from 0.1 up to 30 with the field showing it with one decimal.
# Afterwards the picture must be the board of the shapes where they are now at the zoom it has
# now, and closing the window must end the program with status 0.
# Usage: affe_test.sh ZUSTANDSPROGRAMM BILDPRUEFER
# Settings (environment): E2E_AFFE_SAAT, the seed (default 4711); E2E_AFFE_AKTIONEN, the number
# of random actions (default 1200), each a few events.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/zustand.sh"

[ $# -eq 2 ] || x11_abbruch "usage: $0 BEISPIEL BILDPRUEFER"
beispiel=$1
bildpruefer=$2
saat=${E2E_AFFE_SAAT:-4711}
aktionen=${E2E_AFFE_AKTIONEN:-1200}

readonly breite_start=408
readonly hoehe_start=549
readonly breite_max=900
readonly hoehe_max=800

# Keys the monkey presses: none with Alt or Super, which the window manager may take, and no
# Print, which it may bind to a program.
readonly tasten=(a b e x E 0 1 5 9 space Return BackSpace Delete Left Right Up Down Home End Tab
    shift+Tab Escape period minus plus comma F2 shift+a shift+Home shift+End ctrl+a ctrl+z
    ctrl+shift+z ctrl+x ctrl+c ctrl+v ctrl+BackSpace KP_Add KP_Subtract KP_5 Page_Up Page_Down
    Insert)
# What it types into the zoom field: digits, points, exponents, signs and letters.
readonly zeichen='0123456789..eE-+ax,'

ereignisse=0

# druecken KNOPF [ANZAHL] — presses and releases a button, one or more times. xdotool's click
# waits 100 ms after each click; the presses alone do not.
druecken() {
    local i
    for ((i = 0; i < ${2:-1}; i++)); do
        echo "mousedown $1"
        echo "mouseup $1"
    done
}

# punkt — a random position inside the window at its current size, in pos_x and pos_y.
punkt() {
    pos_x=$((RANDOM % breite))
    pos_y=$((RANDOM % hoehe))
}

# The xdotool script of all actions, on standard output. Sizes and positions follow the sizes
# the script itself sets, so every pointer event lands inside the window.
skript_erzeugen() {
    RANDOM=$saat
    breite=$breite_start
    hoehe=$hoehe_start
    local a art n i knopf text
    for ((a = 0; a < aktionen; a++)); do
        art=$((RANDOM % 100))
        if ((art < 3)); then
            # A window whose content is smaller than the board, or larger.
            breite=$((260 + RANDOM % (breite_max - 259)))
            hoehe=$((150 + RANDOM % (hoehe_max - 149)))
            echo "windowsize $fenster $breite $hoehe"
            echo "sleep 0.05"
            ereignisse=$((ereignisse + 1))
        elif ((art < 23)); then
            for ((i = 0, n = 1 + RANDOM % 5; i < n; i++)); do
                punkt
                echo "mousemove --window $fenster $pos_x $pos_y"
            done
            ereignisse=$((ereignisse + n))
        elif ((art < 38)); then
            punkt
            knopf=$((1 + RANDOM % 3))
            echo "mousemove --window $fenster $pos_x $pos_y"
            druecken "$knopf"
            ereignisse=$((ereignisse + 3))
        elif ((art < 63)); then
            # Half of the drags with the primary button, the rest with the secondary or middle.
            knopf=$((RANDOM % 4))
            ((knopf < 2)) && knopf=1 || knopf=$((knopf == 2 ? 2 : 3))
            punkt
            echo "mousemove --window $fenster $pos_x $pos_y"
            echo "mousedown $knopf"
            for ((i = 0, n = 2 + RANDOM % 9; i < n; i++)); do
                punkt
                echo "mousemove --window $fenster $pos_x $pos_y"
            done
            echo "mouseup $knopf"
            ereignisse=$((ereignisse + n + 3))
        elif ((art < 75)); then
            # Wheel up and down, and sideways; now and then a long run that reaches the ends
            # of the zoom's range.
            punkt
            n=$((1 + RANDOM % 6))
            ((RANDOM % 6 == 0)) && n=$((20 + RANDOM % 60))
            echo "mousemove --window $fenster $pos_x $pos_y"
            druecken $((4 + RANDOM % 4)) "$n"
            ereignisse=$((ereignisse + 1 + 2 * n))
        elif ((art < 87)); then
            n=$((1 + RANDOM % 4))
            text=""
            for ((i = 0; i < n; i++)); do
                text+=" ${tasten[RANDOM % ${#tasten[@]}]}"
            done
            echo "key --delay 3$text"
            ereignisse=$((ereignisse + 2 * n))
        else
            # A click into the zoom field at the toolbar's right end puts the cursor behind
            # its text.
            echo "mousemove --window $fenster $((breite - 12)) $((hoehe - 12))"
            druecken 1
            ereignisse=$((ereignisse + 3))
            # The text goes over all of the field's text, in front of it, inside it or behind
            # it.
            case $((RANDOM % 4)) in
                0) echo "key ctrl+a"; ereignisse=$((ereignisse + 4)) ;;
                1) echo "key Home"; ereignisse=$((ereignisse + 2)) ;;
                2) echo "key Left"; ereignisse=$((ereignisse + 2)) ;;
                *) ;;
            esac
            n=$((1 + RANDOM % 6))
            text=""
            for ((i = 0; i < n; i++)); do
                text+=${zeichen:RANDOM % ${#zeichen}:1}
            done
            echo "type --delay 3 -- $text"
            ereignisse=$((ereignisse + 2 * n))
        fi
    done
}

# The shapes of the state in the checker's forms: the text form "Linie: X Y B H" becomes
# linie:X,Y,X+B,Y+H, and so on.
formen_des_zustands() {
    local zeile art x y a b
    formen=()
    while IFS= read -r zeile; do
        case "$zeile" in
            Form\ *) zeile=${zeile#Form } ;;
            Verschiebbar\ *) zeile=${zeile#Verschiebbar }; zeile=${zeile#* } ;;
            *) continue ;;
        esac
        read -r art x y a b <<<"$zeile"
        case "$art" in
            Punkt:) formen+=("punkt:$x,$y") ;;
            Kreis:) formen+=("kreis:$x,$y,$a") ;;
            Linie:) formen+=("linie:$x,$y,$((x + a)),$((y + b))") ;;
            Rechteck:) formen+=("rechteck:$x,$y,$a,$b") ;;
            *) x11_abbruch "unknown shape in the state: $zeile" ;;
        esac
    done <<<"$ZUSTAND"
}

# zustand_pruefen — the zoom of board and surface agree and lie from 0.1 up to 30, and the zoom
# field shows it with one decimal. Before the zoom has ever changed, the field may still be empty
# at zoom 1. Sets zoom_hex, zoom_genau and feld.
zustand_pruefen() {
    local zoom flaechenzoom
    zoom=$(zustand_wert Zoom)
    zoom_hex=${zoom%% *}
    flaechenzoom=$(zustand_wert Flaechenzoom)
    feld=$(zustand_wert Zoomfeld)
    [ -n "$zoom_hex" ] || x11_abbruch "no zoom in the state"
    [ "$flaechenzoom" = "$zoom" ] || x11_abbruch "board zoom $zoom, surface zoom $flaechenzoom"
    zoom_genau=$(printf '%.17g' "$zoom_hex") || x11_abbruch "unreadable zoom $zoom_hex"
    awk -v z="$zoom_genau" 'BEGIN { exit !(z >= 0.1 && z < 30) }' ||
        x11_abbruch "zoom $zoom_genau outside 0.1 up to 30"
    [ -z "$feld" ] && [ "$zoom_hex" = "0x1p+0" ] && return 0
    [[ "$feld" =~ ^[0-9]+\.[0-9]$ ]] || x11_abbruch "the zoom field reads '$feld', not one decimal"
    [ "$feld" = "$(printf '%.1f' "$zoom_hex")" ] ||
        x11_abbruch "the zoom field reads $feld at zoom $zoom_genau"
}

x11_server_starten
x11_programm_starten "$beispiel"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the example did not get ready"
# Top left, so that the largest window the monkey makes still fits on the screen.
xdotool windowmove --sync "$fenster" 0 0 || x11_abbruch "xdotool could not move the window"
xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"

skript="$X11_ARBEIT/affe.xdo"
skript_erzeugen >"$skript"
x11_notiz "seed $saat: $aktionen actions, about $ereignisse input events"
beginn=$(date +%s)
timeout "$X11_HOECHSTDAUER" xdotool "$skript" &
affe=$!
# While the monkey is at work the example must answer, and zoom and field must agree each time.
stichproben=0
while kill -0 "$affe" 2>/dev/null; do
    zustand_holen
    zustand_pruefen
    stichproben=$((stichproben + 1))
    sleep 0.3
done
wait "$affe" || x11_abbruch "xdotool failed on the monkey's script"
x11_notiz "events sent in $(($(date +%s) - beginn)) s; $stichproben states checked on the way"
x11_programm_laeuft || x11_abbruch "the example ended under the monkey; standard error: $(x11_fehlerausgabe)"

# A context menu of the zoom field may still be open; then back to the start place and size. On
# a loaded machine a press can arrive before the window has taken a new size and land on its
# frame, so a drag may have moved the window, partly off the screen, where no screenshot of it
# can be taken.
xdotool key Escape Escape || x11_abbruch "xdotool failed"
xdotool windowmove --sync "$fenster" 0 0 || x11_abbruch "xdotool could not move the window"
xdotool windowsize "$fenster" "$breite_start" "$hoehe_start" || x11_abbruch "xdotool failed"
frist=$(x11_frist 10)
until [ "$(x11_fenstergroesse "$fenster")" = "$breite_start $hoehe_start" ]; do
    x11_vor_frist "$frist" || x11_abbruch "the window is $(x11_fenstergroesse "$fenster"), not back at the start size"
    sleep 0.1
done

# Events may still be on their way to the example: the state counts once two answers a second
# apart agree.
zustand_holen
for versuch in $(seq 1 20); do
    vorher=$ZUSTAND
    sleep 1
    zustand_holen
    [ "$ZUSTAND" = "$vorher" ] && break
    [ "$versuch" -lt 20 ] || x11_abbruch "the example's state does not settle"
done
printf '%s\n' "$ZUSTAND" >&2

zustand_pruefen
x11_notiz "zoom $zoom_genau, field $feld"

formen_des_zustands
x11_bild_warten "$fenster" 10 "$bildpruefer" "$zoom_hex" "${formen[@]}" ||
    x11_abbruch "the picture is not the board of the current shapes at zoom $zoom_genau"
x11_notiz "picture matches ${formen[*]} at zoom $zoom_genau"
# Nothing changed while the picture was taken.
vorher=$ZUSTAND
zustand_holen
[ "$ZUSTAND" = "$vorher" ] || x11_abbruch "the state changed while the picture was checked"

x11_schliessen "$fenster"
x11_programm_ende_warten 10 || x11_abbruch "the example still runs 10 s after its window closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
if [ -s "$X11_ARBEIT/fehler" ]; then
    x11_fehlerausgabe >&2
    x11_abbruch "the example wrote to standard error"
fi
x11_notiz "the example ended with status 0"
