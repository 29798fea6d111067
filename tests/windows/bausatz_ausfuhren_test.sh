#!/usr/bin/env bash
# What the kit's DLL offers and needs: it exports exactly the functions of the C header (the
# module-definition file made from it) and no C++ name; both import libraries, MinGW's and
# Visual Studio's, name every one of them; and it needs no DLL beside the system's own, so
# Qt and the C++ runtime are inside.
# Usage: bausatz_ausfuhren_test.sh OBJDUMP NM ZIP DEF
set -uo pipefail
[ $# -eq 4 ] || { echo "usage: $0 OBJDUMP NM ZIP DEF" >&2; exit 2; }
objdump=$1 nm=$2 zip=$(realpath -- "$3") def=$4
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}
arbeit=$(mktemp -d) || exit 1
trap 'rm -rf "$arbeit"' EXIT
(cd "$arbeit" && cmake -E tar xf "$zip") || { echo "FEHLER: cannot unpack $zip" >&2; exit 1; }
kit="$arbeit/zeichenpult-windows-sdk"

grep -E '^    zp_[a-z_]+$' "$def" | tr -d ' ' | sort >"$arbeit/erwartet"
[ "$(wc -l <"$arbeit/erwartet")" -ge 40 ] || falsch "the export list $def has too few functions"

"$objdump" -p "$kit/bin/zeichenpult.dll" >"$arbeit/p" || { echo "FEHLER: objdump failed" >&2; exit 1; }
# The names of the export table.
awk '/^\[Ordinal\/Name Pointer\] Table/ { drin = 1; next } drin && /^$/ { drin = 0 }
     drin { print $NF }' "$arbeit/p" | sort >"$arbeit/ausgefuehrt"
grep -E '^(_Z|\?)' "$arbeit/ausgefuehrt" && falsch "the DLL exports C++ names"
# Qt's static core marks its start-up hook, a C function, for export itself.
grep -v -x -e qt_startup_hook "$arbeit/ausgefuehrt" >"$arbeit/eigene"
diff "$arbeit/erwartet" "$arbeit/eigene" >&2 ||
    falsch "the DLL's exports differ from the C header's functions (< header, > DLL)"

for bibliothek in libzeichenpult.dll.a zeichenpult.lib; do
    "$nm" "$kit/lib/$bibliothek" 2>/dev/null | awk '$2 == "I" || $2 == "T" { print $NF }' |
        sed -n 's/^__imp_//p' | sort -u >"$arbeit/$bibliothek.namen"
    comm -23 "$arbeit/erwartet" "$arbeit/$bibliothek.namen" >"$arbeit/fehlt"
    [ -s "$arbeit/fehlt" ] && falsch "lib/$bibliothek lacks $(tr '\n' ' ' <"$arbeit/fehlt")"
done

# Only the system's DLLs: no Qt, no runtime of a compiler.
grep -E 'DLL Name: ' "$arbeit/p" | grep -i -E 'Qt6|libstdc|libgcc|libwinpthread' &&
    falsch "the DLL needs DLLs that are not the system's"

# What the licences of the DLL's parts ask to go with it, as with the programs, and the guide.
for datei in LICENSE.txt QUELLTEXT.txt LIESMICH.txt lizenzen/Qt.txt lizenzen/LGPL-3.0.txt \
    lizenzen/GPL-3.0.txt lizenzen/Drittkomponenten.txt lizenzen/MinGW-w64.txt lizenzen/GCC.txt \
    lizenzen/libstdc++-Fremdcode.txt lib/cmake/Zeichenpult/ZeichenpultConfig.cmake \
    lib/cmake/Zeichenpult/ZeichenpultConfigVersion.cmake; do
    [ -s "$kit/$datei" ] || falsch "the kit lacks $datei"
done
ls "$kit"/quelltext/zeichenpult-*-quelltext.tar.gz >/dev/null 2>&1 || falsch "the kit lacks its sources"
grep -q 'Visual Studio.*NICHT ausprobiert' "$kit/LIESMICH.txt" ||
    falsch "LIESMICH.txt does not say that Visual Studio is untested"
grep -q -- '-lzeichenpult' "$kit/LIESMICH.txt" || falsch "LIESMICH.txt has no g++ line"

[ "$fehler" -eq 0 ] && echo "[windows] the DLL exports $(wc -l <"$arbeit/eigene") functions of the C interface and needs only the system's DLLs" >&2
exit "$fehler"
