#!/usr/bin/env bash
# The Windows download as a teacher hands it out: the zip must carry the licence texts, a notice
# for every component the linker put into its programs, the sources and how to build them
# again; and the programs must name no folder of the machine that built them.
# Usage: paket_test.sh ZIP KARTEN QT ORDNER...
#   KARTEN  the folder of the linker's maps of the programs (zeichenpult.exe.map, ...)
#   QT      the prefix of the Qt the programs link
#   ORDNER  folders of the build machine (Qt's prefix, the source and build folders, the home
#           folder) whose names must not appear in the programs
set -uo pipefail
[ $# -ge 3 ] || { echo "usage: $0 ZIP KARTEN QT ORDNER..." >&2; exit 2; }
zip=$(realpath -- "$1") karten=$(realpath -- "$2") qt=$(realpath -- "$3")
shift 3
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
        zeichenpult/plattform/AnzeigeWindows.cpp konsole/Konsole.cpp konsole/windows/Plattform.cpp; do
        grep -E -q -- "^zeichenpult-[^/]+/$datei$" <<<"$inhalt" ||
            falsch "the source archive lacks $datei"
    done
fi
enthaelt "$paket/QUELLTEXT.txt" 'make windows'
enthaelt "$paket/QUELLTEXT.txt" 'ZEICHENPULT_QT_WINDOWS='

# Qt's prefix as a pattern.
qt_muster=$(sed -E 's/[][\.|$^*+?(){}]/\\&/g' <<<"${qt%/}")/

# Which notice each input of the linker needs: the first rule whose pattern matches the input
# ("archive(member)" or the object file, as the program's map names them) gives the file of the
# zip and a line it must have. An input that no rule matches fails the test, so a component that
# a new compiler, Qt or library brings in cannot go unnoticed.
#   pattern (extended regular expression) ; file in the zip ; line of the notice
regeln=(
    # The project's own objects and libraries: relative to the build folder.
    "^[^/];LICENSE.txt;^Permission is hereby granted"
    "/libQt6Core\.a\((bignum|bignum-dtoa|cached-powers|double-to-string|fast-dtoa|fixed-dtoa|string-to-double|strtod)\.cc\.obj\)$;lizenzen/Drittkomponenten.txt;^Efficient Binary-Decimal and Decimal-Binary Conversion Routines for IEEE Doubles$"
    "/libQt6Gui\.a\(qgrayraster\.c\.obj\)$;lizenzen/Drittkomponenten.txt;^Anti-aliasing rasterizer from FreeType 2$"
    "/libQt6BundledHarfbuzz\.a\(;lizenzen/Drittkomponenten.txt;^HarfBuzz-NG$"
    "/libQt6BundledLibpng\.a\(;lizenzen/Drittkomponenten.txt;^LibPNG$"
    "/libQt6BundledPcre2\.a\(pcre2_jit_compile\.c\.obj\)$;lizenzen/Drittkomponenten.txt;^PCRE2 - Stack-less Just-In-Time Compiler$"
    "/libQt6BundledPcre2\.a\(;lizenzen/Drittkomponenten.txt;^PCRE2$"
    "/libQt6BundledZLIB\.a\(;lizenzen/Drittkomponenten.txt;^Data Compression Library \(zlib\)$"
    "/libQt6BundledFreetype\.a\(;lizenzen/Drittkomponenten.txt;^Freetype 2$"
    "/libQt6Bundled;-;"
    "^$qt_muster;lizenzen/Qt.txt;^The programs contain Qt [0-9]"
    "/libstdc\+\+\.a\(floating_from_chars\.o\)$;lizenzen/libstdc++-Fremdcode.txt;^fast_float$"
    "/libstdc\+\+\.a\(floating_to_chars\.o\)$;lizenzen/libstdc++-Fremdcode.txt;^Ryu$"
    "/libstdc\+\+\.a\(cp-demangle\.o\)$;lizenzen/GCC.txt;This file is part of the libiberty library"
    "/(libstdc\+\+|libsupc\+\+|libgcc|libgcc_eh)\.a\(;lizenzen/GCC.txt;GCC Runtime Library Exception"
    "/crt(begin|end)\.o$;lizenzen/GCC.txt;GCC Runtime Library Exception"
    "/libmingwex\.a\(lib64_libmingwex_a-(dmisc|dtoa|g__fmt|g_dfmt|g_ffmt|g_xfmt|gdtoa|gethex|gmisc|hd_init|hexnan|misc|qnan|smisc|strtodg|strtodnrp|strtof|strtopx|sum|ulp)\.o\)$;lizenzen/MinGW-w64.txt;^Files: mingw-w64-crt/gdtoa/\*$"
    "/libpthread\.a\(libwinpthread_la-;lizenzen/MinGW-w64.txt;^Files: mingw-w64-libraries/winpthreads/\*$"
    "/x86_64-w64-mingw32/lib/(crt2\.o|lib(mingw32|mingwex|msvcrt)\.a\();lizenzen/MinGW-w64.txt;^Files: mingw-w64-crt/crt/\*$"
    # Import libraries of Windows' own DLLs, made by MinGW-w64 from its lists of their exports.
    "/x86_64-w64-mingw32/lib/lib[a-z0-9_]+\.a\(;lizenzen/MinGW-w64.txt;^Files: \*$"
)

# eingaben KARTE — every input of the link: the archive members the map lists as included, and
# the object files it loaded itself.
eingaben() {
    awk '
        /^Archive member included to satisfy reference by file/ { mitglieder = 1; next }
        /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { mitglieder = 0 }
        mitglieder && /^[^ \t]/ { print $1 }
        /^LOAD / && $2 !~ /\.a$/ { print $2 }
    ' "$1" | sed -E 's#/\./#/#g; :a; s#/[^/.][^/]*/\.\./#/#; ta' | sort -u
}

for programm in "$paket"/*.exe; do
    name=$(basename "$programm")
    karte="$karten/$name.map"
    [ -f "$karte" ] || { falsch "no linker's map $karte for $name"; continue; }
    eingaben "$karte" >"$arbeit/$name.eingaben"
    [ -s "$arbeit/$name.eingaben" ] || { falsch "the map of $name lists no input"; continue; }
    declare -A belegt=()  # the notices found, each checked once
    while IFS= read -r eingabe; do
        gefunden=0
        for regel in "${regeln[@]}"; do
            IFS=';' read -r muster datei hinweis <<<"$regel"
            [[ $eingabe =~ $muster ]] || continue
            gefunden=1
            if [ "$datei" = "-" ]; then
                falsch "$name links $eingabe, a component of Qt that no rule names"
            elif [ -z "${belegt[$datei|$hinweis]+x}" ]; then
                belegt[$datei|$hinweis]=$eingabe
                grep -E -q -- "$hinweis" "$paket/$datei" 2>/dev/null ||
                    falsch "$name links $eingabe, but $datei has no notice /$hinweis/"
            fi
            break
        done
        [ $gefunden -eq 1 ] || falsch "$name links $eingabe, and no rule says which notice it needs"
    done <"$arbeit/$name.eingaben"
    echo "$name: $(wc -l <"$arbeit/$name.eingaben") inputs of the link checked"
    unset belegt

    texte="$arbeit/$name.texte"
    { strings -a -n 6 "$programm"; strings -a -n 6 -e l "$programm"; } >"$texte"
    [ -s "$texte" ] || { falsch "nothing read from $name"; continue; }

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
