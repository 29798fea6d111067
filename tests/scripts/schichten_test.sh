#!/usr/bin/env bash
# scripts/schichten on copies of the board's sources: it passes on them as they are, and fails,
# naming the file, on each kind of break of the order put into a copy.
# Usage: schichten_test.sh QUELLORDNER ARBEITSORDNER
set -euo pipefail
quelle=$1
arbeit=$2
pruefer=$quelle/scripts/schichten
fehler=0

# A fresh copy of what the check reads.
kopie() {
    rm -rf "$arbeit"
    mkdir -p "$arbeit/konsole"
    cp -r "$quelle/zeichenpult" "$quelle/include" "$arbeit/"
    cp "$quelle"/konsole/*.h "$arbeit/konsole/"
}

kopie
if ! python3 "$pruefer" "$arbeit" >"$arbeit.aus" 2>&1; then
    echo "FAIL: the check fails on the sources as they are:" >&2
    cat "$arbeit.aus" >&2
    fehler=1
fi

# fall <what> <file> <line to add> <text the check must print>
fall() {
    kopie
    mkdir -p "$(dirname "$arbeit/$2")"
    printf '%s\n' "$3" >>"$arbeit/$2"
    if python3 "$pruefer" "$arbeit" >"$arbeit.aus" 2>&1; then
        echo "FAIL: $1 passes the check" >&2
        fehler=1
    elif ! grep -q -F -- "$2" "$arbeit.aus" || ! grep -q -F -- "$4" "$arbeit.aus"; then
        echo "FAIL: $1: the check does not name $2 with \"$4\":" >&2
        cat "$arbeit.aus" >&2
        fehler=1
    fi
}

fall "the model including the surface" zeichenpult/modell/Matrix.h \
    '#include "flaeche/Malflaeche.h"' "higher layer flaeche/"
fall "the window's logic including the Qt layer" zeichenpult/fenster/Geste.cpp \
    '#include "qt/Rasteranzeige.h"' "higher layer qt/"
fall "the Qt layer including the C interface" zeichenpult/qt/Start.cpp \
    '#include "schnittstelle/Grenze.h"' "higher layer schnittstelle/"
fall "the window's logic including a Qt header" zeichenpult/fenster/Geste.h \
    '#include <QObject>' "no Qt header"
fall "the platform layer including a Qt header by its module" zeichenpult/plattform/Anzeige.cpp \
    '#include <QtCore/QString>' "no Qt header"
fall "a private header named without its layer" zeichenpult/modell/Kreis.cpp \
    '#include "Breitzahl.h"' "without its layer"
fall "the inside including a public C++ header" zeichenpult/flaeche/Malflaeche.cpp \
    '#include <zeichenpult/Kreis.h>' "no public header"
fall "a public header including a private one" include/zeichenpult/Kreis.h \
    '#include "modell/Kreis.h"' "only public headers"
fall "a public header including a private one by its path" include/zeichenpult/Geo.h \
    '#include <zeichenpult/modell/Geo.h>' "only public headers"
fall "the console's header including its inside" konsole/Konsole.h \
    '#include <konsole/intern/Plattform.h>' "only public headers"
fall "a source in no layer" zeichenpult/Neu.cpp '#include "modell/Kreis.h"' "no layer"

rm -rf "$arbeit" "$arbeit.aus"
exit $fehler
