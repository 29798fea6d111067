#!/usr/bin/env bash
# A program's Windows resources as Windows reads them (under Wine, in a fresh prefix): version
# information from the project's version, the application manifest, and the icon drawn in
# cmake/windows/Symbol.txt, pixel for pixel at 32 and 16 pixels.
# Usage: ressourcen_test.sh VORLAGE ABFRAGE QUELLE VERSION PROGRAMM BESCHREIBUNG
#   QUELLE  the project's source folder (LICENSE, cmake/windows/Symbol.txt)
source "$(dirname "$0")/wine.sh"

[ $# -eq 6 ] || wine_abbruch "usage: $0 VORLAGE ABFRAGE QUELLE VERSION PROGRAMM BESCHREIBUNG"
vorlage=$1 abfrage=$2 quelle=$3 version=$4 programm=$5 beschreibung=$6
name=$(basename "$programm" .exe)
unset DISPLAY WAYLAND_DISPLAY
wine_praefix "$vorlage"

antwort=$(timeout 60 "$WINE64" "$abfrage" "$programm" | tr -d '\r')
status=$?
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}
[ $status -eq 0 ] || falsch "the query could not read every resource of $name.exe (status $status)"

copyright=$(grep -m 1 '^Copyright ' "$quelle/LICENSE")
erwartet="version $version.0
CompanyName Zeichenpult
FileDescription $beschreibung
FileVersion $version
InternalName $name
LegalCopyright $copyright, MIT License
OriginalFilename $name.exe
ProductName Zeichenpult
ProductVersion $version"
gelesen=$(sed -n '1,/^manifest$/p' <<<"$antwort" | sed '$d')
[ "$gelesen" = "$erwartet" ] || {
    falsch "the version information of $name.exe differs:"
    diff <(echo "$erwartet") <(echo "$gelesen") >&2
}

manifest=$(sed -n '/^manifest$/,/^symbol /p' <<<"$antwort")
for muster in "name=\"Zeichenpult.$name\" version=\"$version.0\"" \
    '<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>' \
    '<requestedExecutionLevel level="asInvoker"'; do
    grep -E -q -- "$muster" <<<"$manifest" || falsch "the manifest lacks /$muster/"
done
# A declared awareness, even "unaware", would keep the toolkit from declaring its own.
! grep -E -q '<dpiAware|<dpiAwareness' <<<"$manifest" ||
    falsch "the manifest declares an awareness of display scaling"

for groesse in 32 16; do
    bild=$(awk -v g="$groesse" '$0 == g { an = 1; n = 0; next } an && n < g { print; n++ }' \
        "$quelle/cmake/windows/Symbol.txt")
    gezeigt=$(awk -v g="symbol $groesse" '$0 == g { an = 1; next } /^symbol / { an = 0 } an' \
        <<<"$antwort")
    [ "$gezeigt" = "$bild" ] || {
        falsch "the icon at $groesse pixels is not the picture of Symbol.txt:"
        diff <(echo "$bild") <(echo "$gezeigt") >&2
    }
done
[ $fehler -eq 0 ] && echo "[windows] $name.exe: version $version, manifest and icon as drawn"
exit $fehler
