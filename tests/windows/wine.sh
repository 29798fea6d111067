# Harness for running the Windows build under Wine. Source it from a bash test script:
#
#   source wine.sh
#   wine_praefix VORLAGE          # a fresh Wine prefix, copied from the template, WINEPREFIX set
#   wine_logpixels 144            # the prefix's display scale (96 = 100 %)
#   "$WINE64" programm.exe        # or: x11_programm_starten "$WINE64" programm.exe
#
# Creating a prefix (wineboot) takes half a minute, so the tests create one template per build
# tree (wine_vorlage_anlegen) and give each case a copy: the large, never written system files as
# hard links, the registry files, which Wine rewrites, as real copies. The copy's wineserver is
# ended and the copy removed when the script exits.

set -uo pipefail

WINE64=${WINE64:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
WINESERVER=${WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver)}
export WINEDEBUG=-all
# No Mono and no Gecko: the tests need neither, and without them wineboot asks no questions.
export WINEDLLOVERRIDES="mscoree,mshtml="

WINE_PRAEFIX=""

wine_abbruch() {
    echo "FEHLER: $*" >&2
    exit 1
}

# wine_vorlage_anlegen ORDNER — creates the template prefix unless it is there already.
wine_vorlage_anlegen() {
    local vorlage=$1
    [ -x "$WINE64" ] || wine_abbruch "wine64 is missing; scripts/qt-windows installs it"
    [ -f "$vorlage/fertig" ] && return 0
    mkdir -p "$(dirname "$vorlage")"
    exec 8>"$vorlage.sperre"
    flock 8
    if [ ! -f "$vorlage/fertig" ]; then
        rm -rf "$vorlage.neu"
        local start=$SECONDS
        WINEPREFIX="$vorlage.neu" "$WINE64" wineboot --init >/dev/null 2>&1 ||
            wine_abbruch "wineboot failed"
        WINEPREFIX="$vorlage.neu" "$WINESERVER" --wait
        rm -rf "$vorlage"
        mv "$vorlage.neu" "$vorlage"
        echo "Wine prefix made in $((SECONDS - start)) s" >"$vorlage/fertig"
        echo "[wine] template prefix $vorlage made in $((SECONDS - start)) s" >&2
    fi
    exec 8>&-
}

wine_aufraeumen() {
    if [ -n "$WINE_PRAEFIX" ] && [ -d "$WINE_PRAEFIX" ]; then
        WINEPREFIX="$WINE_PRAEFIX" "$WINESERVER" --kill 2>/dev/null
        WINEPREFIX="$WINE_PRAEFIX" "$WINESERVER" --wait 2>/dev/null
        rm -rf "$WINE_PRAEFIX"
    fi
    WINE_PRAEFIX=""
}

# At exit: the prefix first, which ends every Windows process in it, then the X server of x11.sh
# when the script uses that harness.
wine_ende() {
    local status=$1
    wine_aufraeumen
    if declare -F x11_aufraeumen >/dev/null; then
        (exit "$status")
        x11_aufraeumen
    fi
    exit "$status"
}

# wine_praefix VORLAGE — a fresh prefix from the template, ended and removed at exit. With x11.sh,
# call it after x11_server_starten, whose exit handler it takes over.
wine_praefix() {
    local vorlage=$1
    [ -f "$vorlage/fertig" ] || wine_abbruch "no template prefix in $vorlage"
    # Beside the template, so that hard links work.
    WINE_PRAEFIX=$(mktemp -d "$vorlage-fall.XXXXXX") || wine_abbruch "no folder for a prefix"
    trap 'wine_ende $?' EXIT
    cp -al "$vorlage"/. "$WINE_PRAEFIX"/ 2>/dev/null || cp -a "$vorlage"/. "$WINE_PRAEFIX"/ ||
        wine_abbruch "cannot copy the template prefix"
    local datei
    for datei in "$vorlage"/*.reg; do
        cp --remove-destination "$datei" "$WINE_PRAEFIX/" || wine_abbruch "cannot copy $datei"
    done
    export WINEPREFIX="$WINE_PRAEFIX"
}

# wine_logpixels N — the display scale of the prefix, as the display settings set it: the user's
# and the system's value (the dpi of the system's fonts, which GetDpiForSystem reports). Wine
# reads the system's value when its server starts, so the server is ended afterwards.
wine_logpixels() {
    "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >/dev/null 2>&1 || wine_abbruch "cannot set LogPixels $1"
    "$WINE64" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        wine_abbruch "cannot set the system's LogPixels $1"
    "$WINESERVER" --kill 2>/dev/null
    "$WINESERVER" --wait 2>/dev/null
}
