#!/usr/bin/env bash
# The display-scale layer against a real X server: display 0 is the first XRandR monitor, the
# metric is its height scaled down by Xft.dpi, and the content-scale setting is their quotient.
# Usage: anzeige_test.sh ANZEIGE_ABFRAGE
source "$(dirname "$0")/x11.sh"

abfrage=$1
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

ohne=$'metrik 0\nanzeige keine\nQT_SCALE_FACTOR nicht gesetzt'
pruefe "no X display" "$ohne" -u DISPLAY
pruefe "empty DISPLAY" "$ohne" DISPLAY=
pruefe "display without a server" "$ohne" DISPLAY=:4711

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
