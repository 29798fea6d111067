#!/usr/bin/env bash
# Builds the programs of the README's section "Writing your own program on the board", the one
# that opens it and the one under "Moving a shape from code", each with the section's
# CMakeLists.txt, against a fresh installation of the build, and runs them under a private X
# server. The first gets ready, a key reaches its listener, and Ctrl+W closes the window and ends
# it with status 0. The second rolls its ball to the right edge, where the window shows it alone,
# and ends with status 0 when its window is closed, also while the ball still rolls.
# Usage: readme_test.sh README BAUORDNER ARBEIT GENERATOR COMPILER FLAGS LINKFLAGS BAUTYP BILDPRUEFER
source "$(dirname "$0")/../e2e/x11.sh"

[ $# -eq 9 ] ||
    x11_abbruch "usage: $0 README BAUORDNER ARBEIT GENERATOR COMPILER FLAGS LINKFLAGS BAUTYP BILDPRUEFER"
readme=$1 bauordner=$2 arbeit=$3 generator=$4 compiler=$5 flags=$6 linkflags=$7 bautyp=$8
bildpruefer=$9

rm -rf "$arbeit"
mkdir -p "$arbeit/quelle" "$arbeit/rollen"

# block SPRACHE [UNTERABSCHNITT] — the first fenced block of that language in the section, or in
# that subsection of it.
block() {
    awk -v sprache="$1" -v unter="${2:-}" '
        /^## / { drin = ($0 == "## Writing your own program on the board"); teil = (unter == ""); next }
        drin && /^### / { if (unter != "") teil = ($0 == "### " unter); next }
        drin && teil && !im && $0 == "```" sprache { im = 1; next }
        im && $0 == "```" { exit }
        im { print }' "$readme"
}
block cpp >"$arbeit/quelle/main.cpp"
block cmake >"$arbeit/quelle/CMakeLists.txt"
block cpp "Moving a shape from code" >"$arbeit/rollen/main.cpp"
cp "$arbeit/quelle/CMakeLists.txt" "$arbeit/rollen/"
[ -s "$arbeit/quelle/main.cpp" ] || x11_abbruch "no C++ program in the README's section"
[ -s "$arbeit/quelle/CMakeLists.txt" ] || x11_abbruch "no CMakeLists.txt in the README's section"
[ -s "$arbeit/rollen/main.cpp" ] || x11_abbruch "no program under \"Moving a shape from code\""
for quelle in quelle rollen; do
    grep -q '^int main' "$arbeit/$quelle/main.cpp" || x11_abbruch "the README's program in $quelle has no main"
done

cmake --install "$bauordner" --prefix "$arbeit/prefix" >"$arbeit/install.log" 2>&1 ||
    x11_abbruch "install failed: $(cat "$arbeit/install.log")"
# bauen QUELLE — builds the program in that folder into QUELLE-bau; prints its path.
bauen() {
    # The sanitizer builds need the program built with the same flags as the installed libraries.
    cmake -S "$arbeit/$1" -B "$arbeit/$1-bau" -G "$generator" -DCMAKE_PREFIX_PATH="$arbeit/prefix" \
        -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$linkflags" -DCMAKE_BUILD_TYPE="$bautyp" \
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$arbeit/$1-konfiguration.log" 2>&1 ||
        x11_abbruch "configuring the README's program failed: $(cat "$arbeit/$1-konfiguration.log")"
    cmake --build "$arbeit/$1-bau" >"$arbeit/$1-bau.log" 2>&1 ||
        x11_abbruch "the README's program does not build: $(cat "$arbeit/$1-bau.log")"
    [ -x "$arbeit/$1-bau/meinbrett" ] || x11_abbruch "the build made no meinbrett"
    echo "$arbeit/$1-bau/meinbrett"
}
programm=$(bauen quelle) || exit 1
rollen=$(bauen rollen) || exit 1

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

# The ball ends at x = 10 + 85 * 4, with nothing left where it rolled.
x11_programm_starten "$rollen"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
x11_ausgabe_warten $'angekommen bei 350\n' 20 || x11_abbruch "the ball did not arrive"
x11_bild_warten "$fenster" 10 "$bildpruefer" 1 kreis:350,230,20 ||
    x11_abbruch "the window does not show the ball alone at the right edge"
x11_schliessen "$fenster"
x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after its window closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
[ ! -s "$X11_ARBEIT/fehler" ] || x11_abbruch "the program wrote to standard error: $(x11_fehlerausgabe)"
x11_eingabe_schliessen
# Closed while the ball rolls: the loop ends with the window.
x11_programm_starten "$rollen"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
sleep 0.5
x11_schliessen "$fenster"
x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after its window closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
[ ! -s "$X11_ARBEIT/ausgabe" ] || x11_abbruch "the ball arrived although its window was closed"
x11_notiz "the README's rolling ball built, rolled to 350 and stopped with its window"
rm -rf "$arbeit"
