#!/usr/bin/env bash
# The display-scale layer against a real X server: display 0 is the first XRandR monitor (the
# X screen without XRandR), the metric is its height divided by the scale the toolkit would use
# (from Xft.dpi and its own variables), and the content-scale setting is their quotient.
# Usage: anzeige_test.sh ANZEIGE_ABFRAGE [ohne_randr]
source "$(dirname "$0")/x11.sh"

abfrage=$1
fall=${2:-randr}
fehler=0

# pruefe BESCHREIBUNG ERWARTET [ENV-ARGUMENTE...] — runs the query (under env with the given
# arguments) and compares its whole output.
pruefe() {
    local tatsaechlich
    tatsaechlich=$(env "${@:3}" "$abfrage" 2>&1)
    if [ "$tatsaechlich" != "$2" ]; then
        echo "FEHLER ($1):" >&2
        diff <(echo "$2") <(echo "$tatsaechlich") >&2
        fehler=1
    else
        x11_notiz "$1: $(echo "$tatsaechlich" | tr '\n' ';')"
    fi
}

if [ "$fall" = ohne_randr ]; then
    # Without XRandR the X screen is display 0, for the toolkit as for the layer.
    x11_server_starten --bildschirm 1280x1024x24 --ohne-randr
    pruefe "no XRandR, Xft.dpi unset" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000'
    x11_dpi_setzen 192
    pruefe "no XRandR, Xft.dpi 192" $'metrik 512\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.500000' \
        QT_SCALE_FACTOR=inf
    # The toolkit names that screen after the display.
    pruefe "no XRandR, screen factor by the screen's name" \
        $'metrik 683\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.666992' \
        QT_SCREEN_SCALE_FACTORS="${DISPLAY%.*}.0=1.5"
    exit "$fehler"
fi

# No display: the toolkit would abort, and no inherited setting may reach it.
x11_vorbereiten
ohne=$'metrik 0\nanzeige keine\nQT_SCALE_FACTOR nicht gesetzt, keine Anzeige'
pruefe "no X display" "$ohne" -u DISPLAY
pruefe "empty DISPLAY" "$ohne" DISPLAY=
pruefe "display without a server" "$ohne" DISPLAY=:4711 QT_SCALE_FACTOR=1e300
pruefe "offscreen platform" $'metrik 0\nanzeige keine\nQT_SCALE_FACTOR nicht gesetzt' \
    -u DISPLAY QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0

x11_server_starten --bildschirm 1280x1024x24

pruefe "Xft.dpi unset" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000'
x11_dpi_setzen 96
pruefe "Xft.dpi 96" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000'
x11_dpi_setzen 192
pruefe "Xft.dpi 192" $'metrik 512\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.500000'
# 1024 * 96 / 144 = 682.67, rounded to 683; 683 / 1024 = 0.6669921875.
x11_dpi_setzen 144
pruefe "Xft.dpi 144" $'metrik 683\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.666992'
# 1024 * 96 / 120 = 819.2, rounded to 819; 819 / 1024 = 0.7998046875.
x11_dpi_setzen 120
pruefe "Xft.dpi 120" $'metrik 819\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.799805'
# The toolkit rounds a fraction: 193 dpi, 1024 * 96 / 193 = 509.35; 509 / 1024 = 0.4970703125.
x11_dpi_setzen 192.5
pruefe "Xft.dpi 192.5" $'metrik 509\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.497070'
# The toolkit never scales below 1, whatever Xft.dpi says.
x11_dpi_setzen 72
pruefe "Xft.dpi 72" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000'
x11_dpi_setzen 1
pruefe "Xft.dpi 1" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000'
# A scale of the display's own that no six-decimal setting can cancel: no setting, none
# inherited, and the line that says why.
x11_dpi_setzen 2000000000
pruefe "Xft.dpi 2000000000" "metrik 0
anzeige 0 0 1280 1024
meldung Zeichenpult kann sein Fenster nicht zeigen: Xft.dpi der X-Anzeige verlangt eine \
Skalierung von 2.08333e+07, die sich nicht ausgleichen lässt. Xft.dpi auf einen üblichen Wert \
setzen (96 für 100 %, etwa mit xrdb) oder das Programm mit QT_FONT_DPI=96 starten.
QT_SCALE_FACTOR nicht gesetzt, unerreichbar" QT_SCALE_FACTOR=inf
# An inherited variable that asks for such a scale is set aside, and the line names it.
pruefe "Xft.dpi 2000000000, QT_FONT_DPI 96" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000' \
    QT_FONT_DPI=96
x11_dpi_setzen 192
# The metric is queried before start-up, under the inherited variable.
pruefe "QT_SCREEN_SCALE_FACTORS 1e7" "metrik 0
anzeige 0 0 1280 1024
meldung Zeichenpult: QT_SCREEN_SCALE_FACTORS=\"1e7\" bleibt unbeachtet, die Skalierung, die es \
verlangt, lässt sich nicht ausgleichen.
QT_SCALE_FACTOR 0.500000
beiseite QT_SCREEN_SCALE_FACTORS" QT_SCREEN_SCALE_FACTORS=1e7 QT_FONT_DPI=192
# The toolkit's own variables shift its scale as Xft.dpi does.
x11_dpi_setzen 96
pruefe "QT_FONT_DPI 192" $'metrik 512\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.500000' \
    QT_FONT_DPI=192
pruefe "QT_SCREEN_SCALE_FACTORS 2" $'metrik 512\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.500000' \
    QT_SCREEN_SCALE_FACTORS=2
pruefe "QT_SCREEN_SCALE_FACTORS by the monitor's name" \
    $'metrik 683\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.666992' \
    QT_SCREEN_SCALE_FACTORS="anders=3;screen=1.5"
pruefe "high-dpi scaling off" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000' \
    QT_FONT_DPI=192 QT_ENABLE_HIGHDPI_SCALING=0
# An inherited setting is replaced.
x11_dpi_setzen 192
pruefe "inherited setting" $'metrik 512\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.500000' \
    QT_SCALE_FACTOR=0
# The toolkit ignores wildcard entries, so the layer must too.
x11_dpi_setzen ""
printf '*dpi: 192\n' | xrdb -nocpp -merge || x11_abbruch "xrdb -merge failed"
pruefe "*dpi 192" $'metrik 1024\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 1.000000'

# A monitor defined in front of the screen's own becomes display 0. Both heights are its own,
# not the screen's, which spans every monitor: the quotient stays 96 / dpi.
x11_dpi_setzen 96
xrandr --setmonitor vorn 640/100x480/100+100+50 none || x11_abbruch "xrandr --setmonitor failed"
pruefe "first monitor 640x480+100+50" \
    $'metrik 480\nanzeige 100 50 740 530\nQT_SCALE_FACTOR 1.000000'
x11_dpi_setzen 192
pruefe "first monitor at Xft.dpi 192" \
    $'metrik 240\nanzeige 100 50 740 530\nQT_SCALE_FACTOR 0.500000'
xrandr --delmonitor vorn || x11_abbruch "xrandr --delmonitor failed"
pruefe "monitor removed" $'metrik 512\nanzeige 0 0 1280 1024\nQT_SCALE_FACTOR 0.500000'

exit "$fehler"
