#!/usr/bin/env bash
# The program under hostile inherited scale settings: whatever the toolkit's variables and the X
# server's Xft.dpi ask for, the window shows the board one to one, with one line on standard
# error for every inherited variable that had to be set aside, or the program ends at once with
# status 1 and one line that says why. It never runs on without a window.
# Usage: einstellungen_test.sh TEIL PROGRAMM BILDPRUEFER [WESTON_HILFE [SKALA]]
#   variablen  the toolkit's variables under a private X server
#   xft        Xft.dpi values, alone and with variables beside them
#   schirme    screens of several sizes: Xft.dpi and variables whose scale the screen's height does
#              not divide, lists of screen factors, Qt's scaling switched off, the spellings of
#              infinity
#   zufall     random scale variables and Xft.dpi from a fixed seed (E2E_EINSTELLUNGEN_SAAT,
#              default 23), for at most E2E_EINSTELLUNGEN_SEKUNDEN seconds (default 45): the
#              window within 5 s, or one line and status 1 within 5 s
#   wayland    the toolkit's variables on weston at output scale SKALA, 1 to 3, default 2
#              (needs WESTON_HILFE)
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -ge 3 ] || x11_abbruch "usage: $0 TEIL PROGRAMM BILDPRUEFER [WESTON_HILFE [SKALA]]"
teil=$1
programm=$2
bildpruefer=$3
hilfe=${4:-}
skala=${5:-2}

# One case a line: Xft.dpi ("-" for none), the expected outcome, the inherited variables.
#   fenster            the window at its size, nothing on standard error
#   beiseite:A[,B...]  the window at its size, one line naming these variables and their values
#   ende               no window: status 1 and one line about the display's scale
readonly faelle_variablen="\
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e7
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=3e6
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=4.5e4
- fenster QT_SCREEN_SCALE_FACTORS=1e4
- fenster QT_SCREEN_SCALE_FACTORS=1e6
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e-300
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e-45
- fenster QT_SCREEN_SCALE_FACTORS=1e-5
- beiseite:QT_FONT_DPI QT_FONT_DPI=2147483647
- fenster QT_FONT_DPI=960000
- beiseite:QT_SCREEN_SCALE_FACTORS,QT_FONT_DPI QT_SCREEN_SCALE_FACTORS=1e7 QT_FONT_DPI=2147483647
- beiseite:QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING=0 QT_SCREEN_SCALE_FACTORS=1e7
- beiseite:QT_FONT_DPI QT_SCALE_FACTOR_ROUNDING_POLICY=Round QT_FONT_DPI=2147483647
- fenster QT_SCALE_FACTOR=1e-300"
readonly faelle_xft="\
2147483647 ende
2147483647 ende QT_SCREEN_SCALE_FACTORS=1e7
2147483647 fenster QT_FONT_DPI=96
2147483647 fenster QT_SCREEN_SCALE_FACTORS=2
9600000 fenster
3e6 fenster
1e-300 fenster
192 beiseite:QT_FONT_DPI QT_FONT_DPI=2147483647"
# One case a line: the screen, then as above.
readonly faelle_schirme="\
1280x1024x24 192 fenster QT_SCREEN_SCALE_FACTORS=1;2
1280x1024x24 192 fenster QT_SCREEN_SCALE_FACTORS=screen=1;other=2
1280x1024x24 192 fenster QT_SCREEN_SCALE_FACTORS=1.0;2
1280x1024x24 144 fenster QT_SCREEN_SCALE_FACTORS=1;2
1280x1024x24 - fenster QT_FONT_DPI=192 QT_SCREEN_SCALE_FACTORS=1;2
1280x1024x24 192 fenster QT_ENABLE_HIGHDPI_SCALING=0
1280x1024x24 240 fenster QT_ENABLE_HIGHDPI_SCALING=0
1280x1024x24 - fenster QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=192
1280x1024x24 240 fenster
1280x1024x24 288 fenster
1280x1024x24 - fenster QT_FONT_DPI=240
1280x1024x24 - fenster QT_FONT_DPI=336
1280x1024x24 - fenster QT_FONT_DPI=672
1280x1024x24 - fenster QT_SCREEN_SCALE_FACTORS=3
1280x1024x24 - fenster QT_SCREEN_SCALE_FACTORS=7
1280x1024x24 - fenster QT_SCREEN_SCALE_FACTORS=13
1280x1024x24 - fenster QT_SCREEN_SCALE_FACTORS=29
1280x1024x24 - beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=3e3
1280x1024x24 - beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=7e3
1280x1024x24 - fenster QT_SCREEN_SCALE_FACTORS=1e4
1280x1024x24 - beiseite:QT_FONT_DPI QT_FONT_DPI=522426
1280x1024x24 - beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=Inf
1280x1024x24 - beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=INF
1280x1024x24 - beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=screen=inF
1280x1024x24 - fenster QT_SCREEN_SCALE_FACTORS=NaN
1366x768x24 144 fenster
1366x768x24 120 fenster QT_SCALE_FACTOR_ROUNDING_POLICY=Round
1366x768x24 - fenster QT_SCREEN_SCALE_FACTORS=1.7
1024x767x24 192 fenster
1024x767x24 - fenster QT_FONT_DPI=250
1024x767x24 - fenster QT_SCREEN_SCALE_FACTORS=3.3"
# One case a line: the output scales it runs at, then as above.
readonly faelle_wayland="\
123 beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e7
123 beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e-300
12 fenster QT_SCREEN_SCALE_FACTORS=1e4
3 beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e4
123 beiseite:QT_FONT_DPI QT_FONT_DPI=2147483647
123 beiseite:QT_WAYLAND_FORCE_DPI QT_WAYLAND_FORCE_DPI=2147483647
123 beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=Inf
123 fenster QT_SCREEN_SCALE_FACTORS=1;2
123 fenster QT_SCREEN_SCALE_FACTORS=2.5
123 fenster QT_FONT_DPI=240
123 fenster QT_WAYLAND_FORCE_DPI=144
123 fenster QT_ENABLE_HIGHDPI_SCALING=0 QT_WAYLAND_FORCE_DPI=192"

fehler=0
fall_name=""

fall_fehler() {
    echo "FEHLER ($fall_name): $*" >&2
    x11_fehlerausgabe | head -c 2000 >&2
    fehler=1
}

# pruefe_fehlerausgabe ERWARTUNG VARIABLE=WERT... — standard error holds what the outcome asks
# for: nothing, or one line naming each variable set aside with its value.
pruefe_fehlerausgabe() {
    local erwartung=$1
    shift
    if [ "$erwartung" = fenster ]; then
        [ ! -s "$X11_ARBEIT/fehler" ] || {
            fall_fehler "the program wrote to standard error"
            return 1
        }
        return 0
    fi
    [ "$(wc -l <"$X11_ARBEIT/fehler")" -eq 1 ] && grep -q 'unbeachtet' "$X11_ARBEIT/fehler" || {
        fall_fehler "standard error is not the one line about the variables set aside"
        return 1
    }
    local name zuweisung namen
    IFS=, read -ra namen <<<"${erwartung#beiseite:}"
    for zuweisung in "$@"; do
        name=${zuweisung%%=*}
        if printf '%s\n' "${namen[@]}" | grep -qx "$name"; then
            grep -qF "$name=\"${zuweisung#*=}\"" "$X11_ARBEIT/fehler" || {
                fall_fehler "the line does not name $zuweisung"
                return 1
            }
        elif grep -qF "$name=" "$X11_ARBEIT/fehler"; then
            fall_fehler "the line names $name, which was not to be set aside"
            return 1
        fi
    done
}

# ende_nach_schliessen — the program must end with status 0 within 10 s of its window's close;
# a program that does not is ended.
ende_nach_schliessen() {
    if ! x11_programm_ende_warten 10; then
        fall_fehler "the program still runs 10 s after its window closed"
        x11_beenden "$X11_PROGRAMM_PID"
        X11_PROGRAMM_PID=""
    elif [ "$X11_PROGRAMM_STATUS" -ne 0 ]; then
        fall_fehler "exit status $X11_PROGRAMM_STATUS after closing the window"
    fi
    x11_eingabe_schliessen
}

# x11_fall DPI ERWARTUNG VARIABLE=WERT...
x11_fall() {
    local dpi=$1 erwartung=$2
    shift 2
    fall_name="Xft.dpi ${dpi}, $*"
    # Set only now: the window manager reads Xft.dpi as well and fails at such values.
    if [ "$dpi" = - ]; then x11_dpi_setzen ""; else x11_dpi_setzen "$dpi"; fi
    x11_programm_starten "$(command -v env)" "$@" "$programm"
    if [ "$erwartung" = ende ]; then
        if ! x11_programm_ende_warten 10; then
            fall_fehler "the program still runs 10 s after its start, $(xdotool search --onlyvisible --name "$titel" | wc -l) windows"
            x11_beenden "$X11_PROGRAMM_PID"
            X11_PROGRAMM_PID=""
        elif [ "$X11_PROGRAMM_STATUS" -ne 1 ]; then
            fall_fehler "exit status $X11_PROGRAMM_STATUS, expected 1"
        elif [ -s "$X11_ARBEIT/ausgabe" ]; then
            fall_fehler "output on standard output: $(x11_ausgabe)"
        elif ! { [ "$(wc -l <"$X11_ARBEIT/fehler")" -eq 1 ] &&
            grep -q 'kann sein Fenster nicht zeigen: Xft.dpi' "$X11_ARBEIT/fehler"; }; then
            fall_fehler "standard error is not the one line about Xft.dpi"
        else
            x11_notiz "$fall_name: status 1, $(x11_fehlerausgabe)"
        fi
        x11_eingabe_schliessen
        return
    fi
    local fenster groesse
    if ! fenster=$(x11_fenster_warten "$titel" 20); then
        fall_fehler "the board window did not appear"
        x11_beenden "$X11_PROGRAMM_PID"
        X11_PROGRAMM_PID=""
        x11_eingabe_schliessen
        return
    fi
    groesse=$(x11_fenstergroesse "$fenster")
    if [ "$groesse" != "408 549" ]; then
        fall_fehler "window is $groesse device pixels, expected 408 549"
    elif ! x11_bild_warten "$fenster" 10 "$bildpruefer" 1 >/dev/null; then
        fall_fehler "the window does not show the board one to one"
    elif pruefe_fehlerausgabe "$erwartung" "$@"; then
        x11_notiz "$fall_name: window $groesse, $erwartung"
    fi
    x11_schliessen "$fenster"
    ende_nach_schliessen ""
}

# schirm_fall BILDSCHIRM DPI ERWARTUNG VARIABLE=WERT... — x11_fall on a server with that screen,
# started afresh when the screen changes.
schirm=""
schirm_fall() {
    if [ "$1" != "$schirm" ]; then
        x11_beenden "$X11_WM_PID"
        x11_beenden "$X11_XVFB_PID"
        schirm=$1
        x11_server_starten --bildschirm "$schirm"
    fi
    shift
    x11_fall "$@"
}

# zufallswert — one random value for a scale variable, in the forms the toolkit reads: whole and
# decimal numbers, exponents, the spellings of infinity and not-a-number, lists of factors.
zufallszahl() {
    local formen=("$((RANDOM % 8 + 1))" "$((RANDOM % 4)).$((RANDOM % 100))" "1e$((RANDOM % 9 - 4))"
        "$((RANDOM % 30 + 1))e$((RANDOM % 5))" inf Inf INF NaN nan -1 0 " 2 " "0x10" "1,5" ""
        "$((RANDOM % 3 + 1)).5")
    echo "${formen[RANDOM % ${#formen[@]}]}"
}

zufall_teilen() {
    local teile=() i
    for i in $(seq 1 $((RANDOM % 3 + 1))); do
        case $((RANDOM % 3)) in
            0) teile+=("$(zufallszahl)") ;;
            1) teile+=("screen=$(zufallszahl)") ;;
            2) teile+=("anderer=$(zufallszahl)") ;;
        esac
    done
    local IFS=';'
    echo "${teile[*]}"
}

# zufall_fall NUMMER — a start under random Xft.dpi and variables: within 5 s the window at its
# size showing the board one to one, with nothing on standard error or the one line about what
# was set aside, or no window, status 1 and one line.
zufall_fall() {
    local dpi variablen=() frist fenster groesse
    case $((RANDOM % 4)) in
        0) dpi=- ;;
        1) dpi=$((RANDOM % 400 + 1)) ;;
        2) dpi=$((RANDOM % 4 * 48 + 96)) ;;
        3) dpi=$((RANDOM * RANDOM)) ;;
    esac
    ((RANDOM % 2)) && variablen+=("QT_SCREEN_SCALE_FACTORS=$(zufall_teilen)")
    ((RANDOM % 3)) || variablen+=("QT_FONT_DPI=$((RANDOM % 4 == 0 ? RANDOM * RANDOM : RANDOM % 500))")
    ((RANDOM % 4)) || variablen+=("QT_ENABLE_HIGHDPI_SCALING=$((RANDOM % 2))")
    if ! ((RANDOM % 4)); then
        local regeln=(Round Ceil Floor RoundPreferFloor PassThrough round)
        variablen+=("QT_SCALE_FACTOR_ROUNDING_POLICY=${regeln[RANDOM % ${#regeln[@]}]}")
    fi
    ((RANDOM % 5)) || variablen+=("QT_SCALE_FACTOR=$(zufallszahl)")
    fall_name="random case $1: Xft.dpi $dpi, ${variablen[*]}"
    if [ "$dpi" = - ]; then x11_dpi_setzen ""; else x11_dpi_setzen "$dpi"; fi
    x11_programm_starten "$(command -v env)" "${variablen[@]}" "$programm"
    frist=$(x11_frist 5)
    fenster=""
    while x11_vor_frist "$frist"; do
        fenster=$(x11_fenster_suchen "$titel") && break
        x11_programm_laeuft || break
        sleep 0.05
    done
    if [ -n "$fenster" ]; then
        groesse=$(x11_fenstergroesse "$fenster")
        if [ "$groesse" != "408 549" ]; then
            fall_fehler "window is $groesse device pixels, expected 408 549"
        elif ! x11_bild_warten "$fenster" 10 "$bildpruefer" 1 >/dev/null; then
            fall_fehler "the window does not show the board one to one"
        elif [ -s "$X11_ARBEIT/fehler" ] && ! { [ "$(wc -l <"$X11_ARBEIT/fehler")" -eq 1 ] &&
            grep -q 'unbeachtet' "$X11_ARBEIT/fehler"; }; then
            fall_fehler "standard error is neither empty nor the one line about what was set aside"
        else
            x11_notiz "$fall_name: window $groesse"
        fi
        x11_schliessen "$fenster"
        ende_nach_schliessen
    elif x11_programm_ende_warten 0.1; then
        if [ "$X11_PROGRAMM_STATUS" -ne 1 ]; then
            fall_fehler "no window and exit status $X11_PROGRAMM_STATUS, expected 1"
        elif [ "$(wc -l <"$X11_ARBEIT/fehler")" -ne 1 ]; then
            fall_fehler "no window and not one line on standard error"
        else
            x11_notiz "$fall_name: status 1, $(x11_fehlerausgabe)"
        fi
        x11_eingabe_schliessen
    else
        fall_fehler "neither a window nor the end within 5 s"
        x11_beenden "$X11_PROGRAMM_PID"
        X11_PROGRAMM_PID=""
        x11_eingabe_schliessen
    fi
}

# wayland_fall ERWARTUNG VARIABLE=WERT... — at an even output scale the window is one row
# higher, 408 x 550 at 2 (see wayland_test.sh).
wayland_fall() {
    local erwartung=$1
    shift
    fall_name="weston scale $WL_SKALA, $*"
    local erwartet="408 $(((549 + WL_SKALA - 1) / WL_SKALA * WL_SKALA))"
    wl_programm_starten "$(command -v env)" "$@" "$programm"
    local fenster x y breite hoehe pufferskala
    if ! fenster=$(wl_fenster_warten Zeichenpult 20); then
        fall_fehler "the board window did not appear"
    else
        read -r x y breite hoehe pufferskala <<<"$fenster"
        local geraet="$((breite * pufferskala)) $((hoehe * pufferskala))"
        if [ "$geraet" != "$erwartet" ]; then
            fall_fehler "window is $geraet device pixels, expected $erwartet"
        elif ! wl_bild_warten 30 $((x * WL_SKALA)) $((y * WL_SKALA)) $geraet "$bildpruefer" 1 >/dev/null; then
            fall_fehler "the screenshot does not show the board one to one"
        elif pruefe_fehlerausgabe "$erwartung" "$@"; then
            x11_notiz "$fall_name: window $geraet, $erwartung"
        fi
    fi
    wl_schliessen
    ende_nach_schliessen
}

# faelle_durchlaufen FUNKTION TABELLE — one call a line, with the line's words as arguments.
faelle_durchlaufen() {
    local funktion=$1 zeile
    while read -r zeile; do
        [ -n "$zeile" ] || continue
        # shellcheck disable=SC2086
        set -- $zeile
        "$funktion" "$@"
    done <<<"$2"
}

case "$teil" in
    variablen)
        x11_server_starten
        faelle_durchlaufen x11_fall "$faelle_variablen"
        # A monitor of 200 x 160 mm, 163 dpi: the toolkit would scale by 1.7 with the physical
        # size, which start-up does not follow.
        xrandr --setmonitor vorn 1280/200x1024/160+0+0 none || x11_abbruch "xrandr --setmonitor failed"
        x11_fall - beiseite:QT_USE_PHYSICAL_DPI QT_USE_PHYSICAL_DPI=1
        ;;
    xft)
        x11_server_starten
        faelle_durchlaufen x11_fall "$faelle_xft"
        ;;
    schirme)
        x11_vorbereiten
        faelle_durchlaufen schirm_fall "$faelle_schirme"
        # Two monitors, the one in front first: a list of factors now has a second screen for
        # its second entry, and the first keeps its own factor, whatever Xft.dpi says.
        xrandr --setmonitor vorn 640/100x1024/100+0+0 none || x11_abbruch "xrandr --setmonitor failed"
        x11_fall 192 fenster "QT_SCREEN_SCALE_FACTORS=1;2"
        x11_fall 192 fenster "QT_SCREEN_SCALE_FACTORS=vorn=1;screen=2"
        x11_fall 192 fenster "QT_SCREEN_SCALE_FACTORS=screen=2"
        x11_fall - fenster "QT_SCREEN_SCALE_FACTORS=2.5;1"
        ;;
    zufall)
        x11_server_starten
        RANDOM=${E2E_EINSTELLUNGEN_SAAT:-23}
        ende=$(x11_frist "${E2E_EINSTELLUNGEN_SEKUNDEN:-45}")
        nummer=0
        while x11_vor_frist "$ende"; do
            zufall_fall "$((++nummer))"
        done
        x11_notiz "$nummer random cases from seed ${E2E_EINSTELLUNGEN_SAAT:-23}"
        ;;
    wayland)
        [ -n "$hilfe" ] || x11_abbruch "the Wayland part needs the weston module"
        wl_weston_starten --skala "$skala" --hilfe "$hilfe"
        wayland_zeile() {
            [[ "$1" == *"$skala"* ]] || return 0
            shift
            wayland_fall "$@"
        }
        faelle_durchlaufen wayland_zeile "$faelle_wayland"
        ;;
    *) x11_abbruch "unknown part $teil" ;;
esac
exit "$fehler"
