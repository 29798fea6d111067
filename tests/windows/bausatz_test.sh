#!/usr/bin/env bash
# The learner's kit as a learner on Windows uses it: unpacked alone, no build tree, each program
# built with one compiler line against the kit and run under Wine with the kit's DLL beside it.
# The README's programs and erstes.c show the pictures and print the lines they do on Linux
# (with the "\r\n" of a Windows console's text mode); the three short examples answer real
# clicks, keys and frames as on Linux (tests/e2e/beispiele_test.sh, under Wine).
# Usage: bausatz_test.sh FALL ZIP VORLAGE BILDPRUEFER [TOOLCHAIN]
#   posix    MinGW-w64 GCC with posix threads: the README's three programs, the three short
#            examples and erstes.c
#   win32    MinGW-w64 GCC with win32 threads, whose libstdc++ has no std::thread: the same but
#            the README's rolling ball (rollen.cpp), which uses std::this_thread itself
#   clang    clang for the MinGW target, with MinGW's libstdc++: all of them
#   cmake    the kit's CMake package with MinGW (TOOLCHAIN: the cross build's toolchain file):
#            beispiele/CMakeLists.txt builds every example, each with the DLL beside it
hier=$(dirname "$0")
source "$hier/../e2e/x11.sh"
source "$hier/wine.sh"

[ $# -eq 4 ] || [ $# -eq 5 ] || x11_abbruch "usage: $0 FALL ZIP VORLAGE BILDPRUEFER [TOOLCHAIN]"
fall=$1 zip=$(realpath -- "$2") vorlage=$3 bildpruefer=$4 toolchain=${5:-}

readonly kurze_formen=(kreis:150,200,50 rechteck:100,300,200,100 linie:0,0,399,499)
readonly gcc_ordner=/usr/lib/gcc/x86_64-w64-mingw32

arbeit=$(mktemp -d) || x11_abbruch "no working folder"
(cd "$arbeit" && cmake -E tar xf "$zip") || x11_abbruch "cannot unpack $zip"
kit="$arbeit/zeichenpult-windows-sdk"
beispiele="$kit/beispiele"
for datei in bin/zeichenpult.dll lib/libzeichenpult.dll.a include/zeichenpult/Alles.h \
    include/zeichenpult/c/zeichenpult.h beispiele/erstes.c beispiele/erstes.cpp; do
    [ -f "$kit/$datei" ] || x11_abbruch "the kit lacks $datei"
done

# The compilers' runtime DLLs, as a learner's MinGW bin folder on PATH provides them.
threads=posix
[ "$fall" = win32 ] && threads=win32
export WINEPATH="$gcc_ordner/12-$threads;/usr/x86_64-w64-mingw32/lib"

programme="$arbeit/programme"
mkdir -p "$programme"

# uebersetzen NAME COMPILER... — builds NAME.exe from the command line and puts the DLL beside it.
uebersetzen() {
    local name=$1
    shift
    "$@" -o "$programme/$name.exe" >"$arbeit/$name.log" 2>&1 ||
        x11_abbruch "$name does not build: $* $(cat "$arbeit/$name.log")"
    cp "$kit/bin/zeichenpult.dll" "$programme/"
}

cpp_programme=(erstes tasten rollen ball klicks spiel)
case "$fall" in
    posix | win32)
        [ "$fall" = win32 ] && cpp_programme=(erstes tasten ball klicks spiel)
        for name in "${cpp_programme[@]}"; do
            uebersetzen "$name" "x86_64-w64-mingw32-g++-$threads" -std=c++20 -Wall -Wextra -Werror \
                -I "$kit/include" "$beispiele/$name.cpp" -L "$kit/lib" -lzeichenpult
        done
        uebersetzen erstes_c "x86_64-w64-mingw32-gcc-$threads" -std=c11 -Wall -Wextra -Wpedantic \
            -Werror -I "$kit/include" "$beispiele/erstes.c" -L "$kit/lib" -lzeichenpult
        ;;
    clang)
        for name in "${cpp_programme[@]}"; do
            uebersetzen "$name" clang++ --target=x86_64-w64-mingw32 -std=c++20 -Wall -Wextra -Werror \
                -isystem "$gcc_ordner/12-posix/include/c++" \
                -isystem "$gcc_ordner/12-posix/include/c++/x86_64-w64-mingw32" \
                -I "$kit/include" "$beispiele/$name.cpp" -L "$gcc_ordner/12-posix" \
                -L "$kit/lib" -lzeichenpult -lpthread
        done
        uebersetzen erstes_c clang --target=x86_64-w64-mingw32 -std=c11 -Wall -Wextra -Wpedantic \
            -Werror -I "$kit/include" "$beispiele/erstes.c" -L "$gcc_ordner/12-posix" \
            -L "$kit/lib" -lzeichenpult
        ;;
    cmake)
        [ -f "$toolchain" ] || x11_abbruch "no toolchain file"
        # As a learner's CMake on Windows finds the kit: through CMAKE_PREFIX_PATH. The cross
        # build's toolchain file looks for packages below the MinGW root alone; a native CMake
        # has no such root, so here packages are looked for everywhere.
        printf 'include("%s")\nset(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)\n' "$toolchain" \
            >"$arbeit/werkzeug.cmake"
        cmake -S "$beispiele" -B "$arbeit/bau" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$arbeit/werkzeug.cmake" \
            -DCMAKE_PREFIX_PATH="$kit" \
            >"$arbeit/cmake.log" 2>&1 || x11_abbruch "configuring the examples failed: $(cat "$arbeit/cmake.log")"
        cmake --build "$arbeit/bau" >"$arbeit/bau.log" 2>&1 ||
            x11_abbruch "building the examples failed: $(cat "$arbeit/bau.log")"
        for name in erstes-c erstes-cpp tasten-cpp rollen-cpp ball-cpp klicks-cpp spiel-cpp; do
            [ -f "$arbeit/bau/$name.exe" ] || x11_abbruch "CMake built no $name.exe"
            [ -f "$arbeit/bau/zeichenpult.dll" ] || x11_abbruch "no DLL beside $name.exe"
        done
        programme="$arbeit/bau"
        mv "$programme/erstes-c.exe" "$programme/erstes_c.exe"
        for name in "${cpp_programme[@]}"; do mv "$programme/$name-cpp.exe" "$programme/$name.exe"; done
        ;;
    *) x11_abbruch "unknown case $fall" ;;
esac

x11_server_starten
wine_praefix "$vorlage"
# The programs run from their own folder, where the DLL lies, as after a double click.
cd "$programme" || x11_abbruch "no folder $programme"

# zu FENSTER — closes the window and expects the program to end with status 0 and no error.
zu() {
    x11_schliessen "$1"
    x11_programm_ende_warten 15 || x11_abbruch "the program still runs 15 s after its window closed"
    [ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS: $(x11_fehlerausgabe)"
    x11_eingabe_schliessen
}

# The short program and erstes.c draw the same three shapes.
for name in erstes erstes_c; do
    x11_programm_starten "$WINE64" "$programme/$name.exe"
    fenster=$(x11_fenster_warten '^Zeichenpult$' 60) || x11_abbruch "$name: the window did not appear"
    x11_bild_warten "$fenster" 15 "$bildpruefer" 1 "${kurze_formen[@]}" ||
        x11_abbruch "$name: the window does not show its shapes"
    zu "$fenster"
    x11_notiz "$fall: $name drew a circle, a rectangle and a line"
done

x11_programm_starten "$WINE64" "$programme/tasten.exe"
fenster=$(x11_fenster_warten '^Zeichenpult$' 60) || x11_abbruch "tasten: the window did not appear"
x11_ausgabe_warten $'bereit\r\n' 15 || x11_abbruch "tasten: the program did not get ready"
xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"
xdotool key a || x11_abbruch "xdotool failed"
x11_ausgabe_warten $'bereit\r\nTaste A\r\n' 15 || x11_abbruch "tasten: the key did not reach the listener"
zu "$fenster"
x11_notiz "$fall: the complete program got ready and its listener heard a key"

if [ "$fall" != win32 ]; then
    x11_programm_starten "$WINE64" "$programme/rollen.exe"
    fenster=$(x11_fenster_warten '^Zeichenpult$' 60) || x11_abbruch "rollen: the window did not appear"
    x11_ausgabe_warten $'angekommen bei 350\r\n' 30 || x11_abbruch "rollen: the ball did not arrive"
    x11_bild_warten "$fenster" 15 "$bildpruefer" 1 kreis:350,230,20 ||
        x11_abbruch "rollen: the window does not show the ball alone at the right edge"
    zu "$fenster"
    x11_notiz "$fall: the ball rolled to 350"
fi

# The three short examples, each under a server and a prefix of its own, as on Linux.
for beispiel in klicks ball "spiel x11"; do
    read -r name plattform <<<"$beispiel"
    BEISPIEL_WINE_VORLAGE="$vorlage" bash "$hier/../e2e/beispiele_test.sh" "$name" $plattform \
        "$programme/$name.exe" "$bildpruefer" || x11_abbruch "$fall: $name does not behave as on Linux"
done
cd / && rm -rf "$arbeit"
