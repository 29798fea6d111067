#!/usr/bin/env bash
# The Windows display-scale layer under Wine, on a private X server of the given size, in a fresh
# Wine prefix at the given LogPixels.
# Usage: anzeige_test.sh VORLAGE ABFRAGE BREITE HOEHE LOGPIXELS METRIK EINSTELLUNG [bewusst]
#   METRIK       the screen height that Windows (here Wine) reports to a process unaware of
#                display scaling, measured: HOEHE * 96 / LOGPIXELS, rounded down
#   EINSTELLUNG  the setting start-up must write: METRIK / HOEHE with six decimals
# With LOGPIXELS "ohne-user32" Wine offers no User32: the layer must then find no metric and no
# display and write no setting (give METRIK 0 and EINSTELLUNG keine).
# Without "bewusst" the query makes its thread unaware of display scaling first, as a Windows
# process without a manifest is; with it the thread stays aware, as Wine starts every process,
# and the layer must find the same metric from the system's dpi.
# Display 0 must be the whole X screen, taken from its current mode: the monitor rectangle is
# scaled down like the metric, so reading it instead gives the setting 1.000000.
hier=$(dirname "$0")
source "$hier/../e2e/x11.sh"
source "$hier/wine.sh"

[ $# -eq 7 ] || [ $# -eq 8 ] ||
    x11_abbruch "usage: $0 VORLAGE ABFRAGE BREITE HOEHE LOGPIXELS METRIK EINSTELLUNG [bewusst]"
vorlage=$1 abfrage=$2 breite=$3 hoehe=$4 logpixels=$5 metrik=$6 einstellung=$7 modus=${8:-}

x11_server_starten --bildschirm "${breite}x${hoehe}x24"
wine_praefix "$vorlage"
if [ "$logpixels" = ohne-user32 ]; then
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;user32=d"
    erwartet="user32 fehlt
metrik $metrik
anzeige keine
einstellung $einstellung"
else
    wine_logpixels "$logpixels"
    erwartet="metrik $metrik
anzeige 0 0 $breite $hoehe
einstellung $einstellung"
fi
antwort=$(timeout 60 "$WINE64" "$abfrage" ${modus:+"$modus"} | tr -d '\r') ||
    x11_abbruch "the query failed: $antwort"
if [ "$antwort" != "$erwartet" ]; then
    echo "at ${breite}x${hoehe}, LogPixels $logpixels ${modus:-unbewusst} the layer reports" >&2
    diff <(echo "$erwartet") <(echo "$antwort") >&2
    exit 1
fi
x11_notiz "${breite}x${hoehe} at LogPixels $logpixels ${modus:-unbewusst}: metric $metrik, setting $einstellung"
