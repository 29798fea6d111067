#!/usr/bin/env bash
# Builds the program that opens the README's section "Writing your own program on the board",
# with the section's CMakeLists.txt, against a fresh installation of the build, and runs it under
# a private X server: it gets ready, a key reaches its listener, and Ctrl+W closes the window and
# ends it with status 0.
# Usage: readme_test.sh README BAUORDNER ARBEIT GENERATOR COMPILER FLAGS LINKFLAGS BAUTYP
source "$(dirname "$0")/../e2e/x11.sh"

[ $# -eq 8 ] || x11_abbruch "usage: $0 README BAUORDNER ARBEIT GENERATOR COMPILER FLAGS LINKFLAGS BAUTYP"
readme=$1 bauordner=$2 arbeit=$3 generator=$4 compiler=$5 flags=$6 linkflags=$7 bautyp=$8

rm -rf "$arbeit"
mkdir -p "$arbeit/quelle"

# block SPRACHE — the first fenced block of that language in the section.
block() {
    awk -v sprache="$1" '
        /^## / { drin = ($0 == "## Writing your own program on the board"); next }
        drin && !im && $0 == "```" sprache { im = 1; next }
        im && $0 == "```" { exit }
        im { print }' "$readme"
}
block cpp >"$arbeit/quelle/main.cpp"
block cmake >"$arbeit/quelle/CMakeLists.txt"
[ -s "$arbeit/quelle/main.cpp" ] || x11_abbruch "no C++ program in the README's section"
[ -s "$arbeit/quelle/CMakeLists.txt" ] || x11_abbruch "no CMakeLists.txt in the README's section"
grep -q '^int main' "$arbeit/quelle/main.cpp" || x11_abbruch "the README's program has no main"

cmake --install "$bauordner" --prefix "$arbeit/prefix" >"$arbeit/install.log" 2>&1 ||
    x11_abbruch "install failed: $(cat "$arbeit/install.log")"
# The sanitizer builds need the program built with the same flags as the installed libraries.
cmake -S "$arbeit/quelle" -B "$arbeit/bau" -G "$generator" -DCMAKE_PREFIX_PATH="$arbeit/prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$linkflags" -DCMAKE_BUILD_TYPE="$bautyp" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$arbeit/konfiguration.log" 2>&1 ||
    x11_abbruch "configuring the README's program failed: $(cat "$arbeit/konfiguration.log")"
cmake --build "$arbeit/bau" >"$arbeit/bau.log" 2>&1 ||
    x11_abbruch "the README's program does not build: $(cat "$arbeit/bau.log")"
programm="$arbeit/bau/meinbrett"
[ -x "$programm" ] || x11_abbruch "the build made no meinbrett"

x11_server_starten
x11_programm_starten "$programm"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"
xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"
xdotool key a || x11_abbruch "xdotool failed"
x11_ausgabe_warten $'bereit\nTaste A\n' 10 || x11_abbruch "the key did not reach the listener"
xdotool key ctrl+w || x11_abbruch "xdotool failed"
x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after Ctrl+W"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
x11_ausgabe_warten $'bereit\nTaste A\n' 1 || x11_abbruch "Ctrl+W reached the listener"
x11_notiz "the README's program built, ran, heard a key and closed with Ctrl+W"
rm -rf "$arbeit"
