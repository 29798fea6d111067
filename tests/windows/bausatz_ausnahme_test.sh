#!/usr/bin/env bash
# Exceptions of a program's own code, on Windows with the learner's kit: the Linux end-to-end
# program of exceptions (tests/e2e/Ausnahmeprogramm.cpp) built by MinGW-w64 GCC against the
# unpacked kit alone, whose DLL has a C++ runtime of its own, and run under Wine with the DLL
# beside it. Each case gives the Linux build's line on standard error and its exit status; the
# cases of std::exit are left out, as the board promises them on Linux alone.
# Usage: bausatz_ausnahme_test.sh ZIP VORLAGE QUELLE
set -uo pipefail
[ $# -eq 3 ] || { echo "usage: $0 ZIP VORLAGE QUELLE" >&2; exit 2; }
zip=$(realpath -- "$1") vorlage=$2 quelle=$3
arbeit=$(mktemp -d) || exit 1
trap 'rm -rf "$arbeit"' EXIT
(cd "$arbeit" && cmake -E tar xf "$zip") || { echo "FEHLER: cannot unpack $zip" >&2; exit 1; }
kit="$arbeit/zeichenpult-windows-sdk"
x86_64-w64-mingw32-g++-posix -std=c++20 -Wall -Wextra -Werror -I "$kit/include" \
    "$quelle/tests/e2e/Ausnahmeprogramm.cpp" -L "$kit/lib" -lzeichenpult \
    -o "$arbeit/ausnahme.exe" >"$arbeit/bau.log" 2>&1 ||
    { echo "FEHLER: the program does not build: $(cat "$arbeit/bau.log")" >&2; exit 1; }
cp "$kit/bin/zeichenpult.dll" "$arbeit/"
export WINEPATH="/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
bash "$quelle/tests/e2e/ausnahme_test.sh" "$arbeit/ausnahme.exe" "$vorlage" '^ende_'
