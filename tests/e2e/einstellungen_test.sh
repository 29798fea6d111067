#!/usr/bin/env bash
# The program under hostile inherited scale settings: whatever the toolkit's variables and the X
# server's Xft.dpi ask for, the window shows the board one to one, with one line on standard
# error for every inherited variable that had to be set aside, or the program ends at once with
# status 1 and one line that says why. It never runs on without a window.
# Usage: einstellungen_test.sh TEIL PROGRAMM BILDPRUEFER [WESTON_HILFE]
#   variablen  the toolkit's variables under a private X server
#   xft        Xft.dpi values, alone and with variables beside them
#   wayland    the toolkit's variables on weston at output scale 2 (needs WESTON_HILFE)
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wayland.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -ge 3 ] || x11_abbruch "usage: $0 TEIL PROGRAMM BILDPRUEFER [WESTON_HILFE]"
teil=$1
programm=$2
bildpruefer=$3
hilfe=${4:-}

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
readonly faelle_wayland="\
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e7
- beiseite:QT_SCREEN_SCALE_FACTORS QT_SCREEN_SCALE_FACTORS=1e-300
- fenster QT_SCREEN_SCALE_FACTORS=1e4
- beiseite:QT_FONT_DPI QT_FONT_DPI=2147483647
- beiseite:QT_WAYLAND_FORCE_DPI QT_WAYLAND_FORCE_DPI=2147483647"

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

# wayland_fall ERWARTUNG VARIABLE=WERT... — at output scale 2 the window is 408 x 550 device
# pixels (see wayland_test.sh).
wayland_fall() {
    local erwartung=$1
    shift
    fall_name="weston scale 2, $*"
    wl_programm_starten "$(command -v env)" "$@" "$programm"
    local fenster x y breite hoehe pufferskala
    if ! fenster=$(wl_fenster_warten Zeichenpult 20); then
        fall_fehler "the board window did not appear"
    else
        read -r x y breite hoehe pufferskala <<<"$fenster"
        local geraet="$((breite * pufferskala)) $((hoehe * pufferskala))"
        if [ "$geraet" != "408 550" ]; then
            fall_fehler "window is $geraet device pixels, expected 408 550"
        elif ! wl_bild_warten 30 $((x * 2)) $((y * 2)) 408 550 "$bildpruefer" 1 >/dev/null; then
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
    wayland)
        [ -n "$hilfe" ] || x11_abbruch "the Wayland part needs the weston module"
        wl_weston_starten --skala 2 --hilfe "$hilfe"
        wayland_zeile() {
            shift
            wayland_fall "$@"
        }
        faelle_durchlaufen wayland_zeile "$faelle_wayland"
        ;;
    *) x11_abbruch "unknown part $teil" ;;
esac
exit "$fehler"
