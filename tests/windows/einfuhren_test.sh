#!/usr/bin/env bash
# What the Windows programs import, read from their PE headers.
# Usage: einfuhren_test.sh OBJDUMP ABFRAGE PROGRAMM...
#   ABFRAGE   a program around the display-scale layer alone: it must not import User32, which
#             the layer loads at run time
#   PROGRAMM  console programs (subsystem CUI) that import only the system's own libraries, the
#             ones Wine provides, and so run from a folder of their own
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OBJDUMP ABFRAGE PROGRAMM..." >&2; exit 2; }
objdump=$1
abfrage=$2
shift 2
system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
fehler=0

einfuhren() {
    "$objdump" -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort -u
}

if einfuhren "$abfrage" | grep -x "user32.dll" >/dev/null; then
    echo "FEHLER: $(basename "$abfrage") imports User32:" >&2
    "$objdump" -p "$abfrage" | grep -A12 -i 'DLL Name: user32' >&2
    fehler=1
fi

for programm in "$abfrage" "$@"; do
    name=$(basename "$programm")
    "$objdump" -p "$programm" | grep "^Subsystem[[:space:]]*00000003" >/dev/null || {
        echo "FEHLER: $name is not a console program:" >&2
        "$objdump" -p "$programm" | grep '^Subsystem' >&2
        fehler=1
    }
    liste=$(einfuhren "$programm")
    [ -n "$liste" ] || { echo "FEHLER: no imports read from $name" >&2; fehler=1; }
    for dll in $liste; do
        # API sets (Windows 8 and later) are names the loader maps to system libraries.
        case "$dll" in api-ms-win-*.dll | ext-ms-win-*.dll) continue ;; esac
        [ -f "$system/$dll" ] || { echo "FEHLER: $name needs $dll, which Windows lacks" >&2; fehler=1; }
    done
    echo "$name imports: $(echo $liste)"
done
exit $fehler
