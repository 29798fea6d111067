#!/usr/bin/env bash
# Builds the three programs of the README's section "Writing your own program on the board",
# the short one and the complete one that open it and the one under "Moving a shape from code",
# each with the section's CMakeLists.txt, against a fresh installation of the build, and runs
# them under a private X server. The short one shows its shapes; the complete one gets ready and
# a key reaches its listener; Ctrl+W closes each window and ends the program with status 0. The
# third rolls its ball to the right edge, where the window shows it alone, and ends with status 0
# when its window is closed, also while the ball still rolls.
# Usage: readme_test.sh README BAUORDNER ARBEIT GENERATOR COMPILER FLAGS LINKFLAGS BAUTYP BILDPRUEFER
source "$(dirname "$0")/../e2e/x11.sh"

[ $# -eq 9 ] ||
    x11_abbruch "usage: $0 README BAUORDNER ARBEIT GENERATOR COMPILER FLAGS LINKFLAGS BAUTYP BILDPRUEFER"
readme=$1 bauordner=$2 arbeit=$3 generator=$4 compiler=$5 flags=$6 linkflags=$7 bautyp=$8
bildpruefer=$9

# What the short program draws, as the picture checker names the shapes.
readonly kurze_formen=(kreis:150,200,50 rechteck:100,300,200,100 linie:0,0,399,499)

rm -rf "$arbeit"
mkdir -p "$arbeit"

# block SPRACHE N [UNTERABSCHNITT] — the N-th fenced block of that language in the section, or
# in that subsection of it.
block() {
    awk -v sprache="$1" -v nummer="$2" -v unter="${3:-}" '
        /^## / { drin = ($0 == "## Writing your own program on the board"); teil = (unter == ""); next }
        drin && /^### / { if (unter != "") teil = ($0 == "### " unter); next }
        drin && teil && !im && $0 == "```" sprache { im = (++n == nummer); next }
        im && $0 == "```" { exit }
        im { print }' "$readme"
}

cmake --install "$bauordner" --prefix "$arbeit/prefix" >"$arbeit/install.log" 2>&1 ||
    x11_abbruch "install failed: $(cat "$arbeit/install.log")"

# bauen NAME N [UNTERABSCHNITT] — builds the section's N-th C++ program, or its subsection's, in
# $arbeit/NAME; prints the program.
bauen() {
    local name=$1 quelle="$arbeit/$1/quelle" bau="$arbeit/$1/bau"
    mkdir -p "$quelle"
    block cpp "$2" "${3:-}" >"$quelle/main.cpp"
    block cmake 1 >"$quelle/CMakeLists.txt"
    [ -s "$quelle/main.cpp" ] || x11_abbruch "no C++ program number $2 in the README's section ${3:-}"
    [ -s "$quelle/CMakeLists.txt" ] || x11_abbruch "no CMakeLists.txt in the README's section"
    grep -q '^int main' "$quelle/main.cpp" || x11_abbruch "the README's $name program has no main"
    # The sanitizer builds need the program built with the same flags as the installed libraries.
    cmake -S "$quelle" -B "$bau" -G "$generator" -DCMAKE_PREFIX_PATH="$arbeit/prefix" \
        -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$linkflags" -DCMAKE_BUILD_TYPE="$bautyp" \
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$arbeit/$name/konfiguration.log" 2>&1 ||
        x11_abbruch "configuring the README's $name program failed: $(cat "$arbeit/$name/konfiguration.log")"
    cmake --build "$bau" >"$arbeit/$name/bau.log" 2>&1 ||
        x11_abbruch "the README's $name program does not build: $(cat "$arbeit/$name/bau.log")"
    [ -x "$bau/meinbrett" ] || x11_abbruch "the build of the $name program made no meinbrett"
    echo "$bau/meinbrett"
}
kurz=$(bauen kurz 1) || exit 1
[ "$(wc -l <"$arbeit/kurz/quelle/main.cpp")" -le 10 ] ||
    x11_abbruch "the README's first program has more than ten lines"
voll=$(bauen voll 2) || exit 1
rollen=$(bauen rollen 1 "Moving a shape from code") || exit 1

x11_server_starten

x11_programm_starten "$kurz"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the short program's window did not appear"
x11_bild_warten "$fenster" 10 "$bildpruefer" 1 "${kurze_formen[@]}" ||
    x11_abbruch "the short program's window does not show its shapes"
xdotool windowactivate --sync "$fenster" key ctrl+w || x11_abbruch "xdotool failed"
x11_programm_ende_warten 10 || x11_abbruch "the short program still runs 10 s after Ctrl+W"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "the short program's exit status is $X11_PROGRAMM_STATUS"
x11_eingabe_schliessen
x11_notiz "the README's short program built, drew its shapes and closed with Ctrl+W"

x11_programm_starten "$voll"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"
xdotool windowactivate --sync "$fenster" || x11_abbruch "xdotool could not activate the window"
xdotool key a || x11_abbruch "xdotool failed"
x11_ausgabe_warten $'bereit\nTaste A\n' 10 || x11_abbruch "the key did not reach the listener"
xdotool key ctrl+w || x11_abbruch "xdotool failed"
x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after Ctrl+W"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
x11_ausgabe_warten $'bereit\nTaste A\n' 1 || x11_abbruch "Ctrl+W reached the listener"
x11_eingabe_schliessen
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
