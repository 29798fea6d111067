#!/usr/bin/env bash
# The Windows download as a teacher hands it out: the zip must carry the licence texts, a notice
# for every component found inside its programs, the sources and how to build them again; and
# the programs must name no folder of the machine that built them.
# Usage: paket_test.sh ZIP OBJDUMP ORDNER...
#   ORDNER  folders of the build machine (Qt's prefix, the source and build folders, the home
#           folder) whose names must not appear in the programs
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 ZIP OBJDUMP ORDNER..." >&2; exit 2; }
zip=$(realpath -- "$1") objdump=$2
shift 2
fehler=0
falsch() {
    echo "FEHLER: $*" >&2
    fehler=1
}

[ -f "$zip" ] || { echo "FEHLER: $zip is missing" >&2; exit 1; }
arbeit=$(mktemp -d) || exit 1
trap 'rm -rf "$arbeit"' EXIT
(cd "$arbeit" && cmake -E tar xf "$zip") || { echo "FEHLER: cannot unpack $zip" >&2; exit 1; }
paket="$arbeit/zeichenpult-windows"
lizenzen="$paket/lizenzen"

# enthaelt DATEI MUSTER — the file exists and has a line matching the extended regular expression.
enthaelt() {
    [ -f "$1" ] || { falsch "the zip lacks ${1#"$arbeit"/}"; return 1; }
    grep -E -q -- "$2" "$1" || { falsch "${1#"$arbeit"/} does not contain /$2/"; return 1; }
}

enthaelt "$paket/LICENSE.txt" '^Copyright \(c\) [0-9]+ Zeichenpult$'
enthaelt "$paket/LICENSE.txt" '^Permission is hereby granted, free of charge'
enthaelt "$lizenzen/LGPL-3.0.txt" 'GNU LESSER GENERAL PUBLIC LICENSE'
enthaelt "$lizenzen/LGPL-3.0.txt" 'Version 3, 29 June 2007'
enthaelt "$lizenzen/GPL-3.0.txt" '^ *GNU GENERAL PUBLIC LICENSE$'
enthaelt "$lizenzen/GPL-3.0.txt" 'Version 3, 29 June 2007'

# Qt's notice names its licence, the Debian source it was built from, whose description lies
# beside it, and the options it was configured with.
enthaelt "$lizenzen/Qt.txt" 'GNU Lesser General Public License version 3'
enthaelt "$lizenzen/Qt.txt" "source package qt6-base, version [0-9]"
enthaelt "$lizenzen/Qt.txt" '^  -DFEATURE_'
dsc=$(grep -E -o 'qt6-base_[^ ]+\.dsc' "$lizenzen/Qt.txt" | head -n 1)
[ -n "$dsc" ] && enthaelt "$lizenzen/$dsc" '^Source: qt6-base$' &&
    enthaelt "$lizenzen/$dsc" 'qt6-base_[^ ]+\.orig\.tar\.xz$'

# The sources: the archive named in QUELLTEXT.txt, with the files the programs are built from.
archiv=$(grep -E -o 'zeichenpult-[^ ]+-quelltext\.tar\.gz' "$paket/QUELLTEXT.txt" | head -n 1)
if [ -z "$archiv" ] || [ ! -f "$paket/quelltext/$archiv" ]; then
    falsch "QUELLTEXT.txt names no source archive that the zip holds"
else
    inhalt=$(tar tzf "$paket/quelltext/$archiv") || falsch "the source archive cannot be read"
    for datei in LICENSE CMakeLists.txt Makefile scripts/qt-windows dialog/main.cpp \
        zeichenpult/anzeige/AnzeigeWindows.cpp konsole/Konsole.cpp konsole/windows/Plattform.h; do
        grep -E -q -- "^zeichenpult-[^/]+/$datei$" <<<"$inhalt" ||
            falsch "the source archive lacks $datei"
    done
fi
enthaelt "$paket/QUELLTEXT.txt" 'make windows'
enthaelt "$paket/QUELLTEXT.txt" 'ZEICHENPULT_QT_WINDOWS='

# What each program shows of its parts (strings, sections), and the notice that must then be in
# the zip: the file, and a line of it.
#   art: text (a printable string), abschnitt (a section of the PE file)
komponenten=(
    # art       | what the program shows        | file                  | notice
    "text|This program uses Qt version|Qt.txt|^The programs contain Qt [0-9]"
    "text|inflate [0-9.]+ Copyright|Drittkomponenten.txt|^Data Compression Library \(zlib\)$"
    "text|libpng version [0-9.]+|Drittkomponenten.txt|^LibPNG$"
    "text|PCRE2_MATCH_INVALID_UTF|Drittkomponenten.txt|^PCRE2$"
    "text|^HB_SHAPER_LIST$|Drittkomponenten.txt|^HarfBuzz-NG$"
    "text|^Europe/Berlin$|Drittkomponenten.txt|^Unicode Common Locale Data Repository \(CLDR\)$"
    "text|FreeType|Drittkomponenten.txt|^Freetype 2$"
    "abschnitt|\.qtmimed|Drittkomponenten.txt|MIME"
    "text|winpthreads/src/|MinGW-w64.txt|^Files: mingw-w64-libraries/winpthreads/\*$"
    "text|^Mingw-w64 runtime failure:$|MinGW-w64.txt|^Files: mingw-w64-crt/crt/\*$"
    "text|libstdc\+\+-v3/|GCC.txt|GCC Runtime Library Exception"
)

for programm in "$paket"/*.exe; do
    name=$(basename "$programm")
    texte="$arbeit/$name.texte"
    { strings -a -n 6 "$programm"; strings -a -n 6 -e l "$programm"; } >"$texte"
    abschnitte=$("$objdump" -h "$programm" | awk '$1 ~ /^[0-9]+$/ { print $2 }')
    [ -s "$texte" ] && [ -n "$abschnitte" ] || { falsch "nothing read from $name"; continue; }
    gefunden=()
    for eintrag in "${komponenten[@]}"; do
        IFS='|' read -r art zeichen datei hinweis <<<"$eintrag"
        case "$art" in
            text) grep -E -q -- "$zeichen" "$texte" || continue ;;
            abschnitt) grep -E -x -q -- "$zeichen" <<<"$abschnitte" || continue ;;
        esac
        gefunden+=("${zeichen}")
        grep -E -q -- "$hinweis" "$lizenzen/$datei" 2>/dev/null ||
            falsch "$name contains /$zeichen/, but lizenzen/$datei has no notice /$hinweis/"
    done
    echo "$name shows: ${gefunden[*]}"

    # No folder of the build machine: Qt's prefix path is found at run time.
    for ordner in "$@"; do
        if grep -F -q -- "$ordner" "$texte"; then
            falsch "$name contains the build machine's folder $ordner:"
            grep -F -- "$ordner" "$texte" | head -n 5 >&2
        fi
    done
    if grep -E -q 'qt_prfxpath=.' "$texte"; then
        falsch "$name carries an installation prefix: $(grep -E 'qt_prfxpath=' "$texte")"
    fi
done

# Every notice of Qt's bundled code names its licence and carries its text, unless the code is in
# the public domain.
[ -f "$lizenzen/Drittkomponenten.txt" ] || falsch "the zip lacks lizenzen/Drittkomponenten.txt"
awk '
    function pruefen() { if (name != "" && !text && !gemeinfrei) print name }
    length($0) == 78 && /^-+$/ {
        if (zustand == 0) {
            pruefen(); name = ""; lizenz = leer = text = gemeinfrei = 0; zustand = 1
        }
        else zustand = 0
        next
    }
    zustand == 1 { name = $0; next }
    /^Licence: / { lizenz = 1; gemeinfrei = /^Licence: Public Domain$/; next }
    lizenz && NF == 0 { leer = 1; next }
    leer { text++ }
    END { pruefen() }
' "$lizenzen/Drittkomponenten.txt" >"$arbeit/ohne-lizenz"
[ ! -s "$arbeit/ohne-lizenz" ] ||
    falsch "notices without a licence text: $(tr '\n' ';' <"$arbeit/ohne-lizenz")"

echo "contents of $(basename "$zip"):"
(cd "$arbeit" && find zeichenpult-windows -type f -printf '%9s  %p\n' | sort -k2)
exit $fehler
