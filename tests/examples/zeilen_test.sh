#!/usr/bin/env bash
# The short examples stay short: each file's lines of code, the lines that are neither blank nor
# only a comment (includes count), are at most its limit; and the README's section "Three short
# programs" shows them as they are, in this order.
# Usage: zeilen_test.sh README DATEI GRENZE [DATEI GRENZE ...]
set -uo pipefail

[ $# -ge 3 ] && [ $((($# - 1) % 2)) -eq 0 ] || { echo "usage: $0 README DATEI GRENZE ..." >&2; exit 2; }
readme=$1
shift

# zeilen DATEI — prints the number of lines of code. A line counts when anything but a comment
# is on it: text before a "//", or outside "/* */", which may span lines.
zeilen() {
    awk '
        {
            zeile = $0; code = ""
            while (length(zeile) > 0) {
                if (imkommentar) {
                    ende = index(zeile, "*/")
                    if (ende == 0) { zeile = ""; break }
                    zeile = substr(zeile, ende + 2); imkommentar = 0
                    continue
                }
                a = index(zeile, "/*"); e = index(zeile, "//")
                if (e > 0 && (a == 0 || e < a)) { code = code substr(zeile, 1, e - 1); break }
                if (a > 0) {
                    code = code substr(zeile, 1, a - 1); zeile = substr(zeile, a + 2)
                    imkommentar = 1
                    continue
                }
                code = code zeile; zeile = ""
            }
            if (code ~ /[^ \t\r]/) n++
        }
        END { print n + 0 }' "$1"
}

# The counting itself on a fixture: 4 lines of code among comments and blank lines.
probe=$(mktemp) || exit 2
trap 'rm -f "$probe"' EXIT
cat >"$probe" <<'PROBE'
#include <a.h>

// only a comment
int main() { /* a comment */ return 0;  // and one more
/* a comment
   over lines */
   /* */ }
    // indented comment
x = 1; /* open
close */
PROBE
gezaehlt=$(zeilen "$probe")
[ "$gezaehlt" -eq 4 ] || { echo "FEHLER: the fixture has 4 lines of code, counted $gezaehlt" >&2; exit 1; }

# bloecke — the C++ blocks of the README's section, each ending in a line "@@ENDE@@".
bloecke() {
    awk '/^## / { drin = ($0 == "## Three short programs"); next }
         drin && $0 == "```cpp" { im = 1; next }
         drin && im && $0 == "```" { im = 0; print "@@ENDE@@"; next }
         drin && im { print }' "$readme"
}
arbeit=$(mktemp -d) || exit 2
trap 'rm -f "$probe"; rm -rf "$arbeit"' EXIT
bloecke | awk -v ordner="$arbeit" 'BEGIN { n = 0 } $0 == "@@ENDE@@" { close(ordner "/" n); n++; next } { print > (ordner "/" n) }'

status=0
nummer=0
while [ $# -gt 0 ]; do
    datei=$1 grenze=$2
    shift 2
    [ -r "$datei" ] || { echo "FEHLER: cannot read $datei" >&2; status=1; continue; }
    if ! cmp -s "$datei" "$arbeit/$nummer"; then
        echo "FEHLER: the README's block $((nummer + 1)) of \"Three short programs\" is not $(basename "$datei"):" >&2
        diff "$datei" "$arbeit/$nummer" >&2
        status=1
    fi
    nummer=$((nummer + 1))
    n=$(zeilen "$datei")
    if [ "$n" -gt "$grenze" ]; then
        echo "FEHLER: $(basename "$datei") has $n lines of code, at most $grenze allowed" >&2
        status=1
    else
        echo "$(basename "$datei"): $n lines of code (at most $grenze)"
    fi
done
exit "$status"
