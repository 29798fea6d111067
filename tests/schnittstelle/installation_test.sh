#!/usr/bin/env bash
# The README's way from a fresh clone to a program of one's own, command for command: in a copy
# of the sources, the quick start's build (`make run` without starting the program), then the
# commands of "Building it against the installed board" as written, with HOME in the test's
# folder, and the program they build started under a private X server.
# Usage: installation_test.sh QUELLTEXT ARBEIT
source "$(dirname "$0")/../e2e/x11.sh"

[ $# -eq 2 ] || x11_abbruch "usage: $0 QUELLTEXT ARBEIT"
quelltext=$1 arbeit=$2
readme="$quelltext/README.md"

rm -rf "$arbeit"
mkdir -p "$arbeit/klon" "$arbeit/heim" "$arbeit/projekt"
# The sources as a clone has them: no build folders.
tar -C "$quelltext" --exclude=./build --exclude=./.git -cf - . | tar -C "$arbeit/klon" -xf - ||
    x11_abbruch "cannot copy the sources"

# abschnitt UEBERSCHRIFT SPRACHE N — the N-th fenced block of that language under the heading.
abschnitt() {
    awk -v kopf="$1" -v sprache="$2" -v n="$3" '
        /^##/ { drin = ($0 == kopf); next }
        drin && !im && $0 == "```" sprache { im = 1; zahl++; next }
        im && $0 == "```" { im = 0; if (zahl == n) exit; next }
        im && zahl == n { print }' "$readme"
}
readonly kopf="### Building it against the installed board"
abschnitt "$kopf" sh 1 >"$arbeit/installieren.sh"
abschnitt "$kopf" sh 2 >"$arbeit/bauen.sh"
abschnitt "$kopf" cmake 1 >"$arbeit/projekt/CMakeLists.txt"
# The complete program, the section's second, which says when it is ready.
awk '/^## / { drin = ($0 == "## Writing your own program on the board"); next }
    drin && !im && $0 == "```cpp" { im = (++n == 2); next }
    im && $0 == "```" { exit }
    im { print }' "$readme" >"$arbeit/projekt/main.cpp"
for datei in installieren.sh bauen.sh projekt/CMakeLists.txt projekt/main.cpp; do
    [ -s "$arbeit/$datei" ] || x11_abbruch "the README has no block for $datei"
done
# The last command of the build block starts the program; the test starts it itself, below.
start=$(grep '^\./' "$arbeit/bauen.sh")
[ -n "$start" ] || x11_abbruch "the README's build block starts no program"

# The quick start: `make run` builds the program alone, then starts it.
make -C "$arbeit/klon" programm JOBS=4 >"$arbeit/make.log" 2>&1 ||
    x11_abbruch "the quick start's build failed: $(tail -n 30 "$arbeit/make.log")"

# ausfuehren ORDNER SKRIPT — runs the README's commands there as a user's shell does, one after
# the other, stopping at the first that fails.
ausfuehren() {
    (cd "$1" && HOME="$arbeit/heim" bash -e "$2") >"$2.log" 2>&1 ||
        x11_abbruch "$(basename "$2") as written failed: $(tail -n 30 "$2.log")"
}
ausfuehren "$arbeit/klon" "$arbeit/installieren.sh"
grep -v '^\./' "$arbeit/bauen.sh" >"$arbeit/bauen-ohne-start.sh"
ausfuehren "$arbeit/projekt" "$arbeit/bauen-ohne-start.sh"

x11_server_starten
x11_programm_starten "$arbeit/projekt/${start#./}"
fenster=$(x11_fenster_warten '^Zeichenpult$' 20) || x11_abbruch "the board window did not appear"
x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the program did not get ready"
x11_schliessen "$fenster"
x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after its window closed"
[ "$X11_PROGRAMM_STATUS" -eq 0 ] || x11_abbruch "exit status $X11_PROGRAMM_STATUS"
x11_notiz "quick start, installation and the program built against it, as the README writes them"
rm -rf "$arbeit"
