#!/usr/bin/env bash
# The whole program under a private X server with hostile standard input. Every case checks the
# exact transcript the console reader's line rules give, the picture, and that closing the window
# still ends the program with status 0 and nothing on standard error.
# Usage: eingabe_test.sh FALL PROGRAMM BILDPRUEFER
#   nul             NUL bytes inside a line make its number unreadable, and end no line
#   utf8            invalid UTF-8 is just bytes: it ends no line and swallows no line end
#   wagenruecklauf  lines of only "\r", and "\r" that ends no line
#   grenze          a line of 65,535 bytes is read whole, one byte more reads as ""
#   bytes           input arriving byte by byte, "\r" and "\n" in separate writes
#   ende            input that ends after the menu choice, and a last line without line end
#   leer            standard input from /dev/null
#   geschlossen     standard input closed
#   stroeme_zu      closed standard streams stay closed: no file the program opens takes their
#                   place, so the console never reads or writes the program's X connection
#   speicher        a line of 1 GiB without line end, streamed; peak memory against an idle run
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -eq 3 ] || x11_abbruch "usage: $0 FALL PROGRAMM BILDPRUEFER"
fall=$1
programm=$2
bildpruefer=$3

readonly xy="X-Wert eingeben: Y-Wert eingeben: "
readonly falsch="falsche Werte eingegeben"$'\n'

# The rectangle dialog for the corner (100, 100). A width that reads as -1 still gives a valid
# rectangle with a height of 50, whose picture shows exactly that -1: the two vertical sides at
# x = 100 and x = 99.
readonly rechteck_transkript="${menue}Rechteck Eingeben"$'\n'"Ecke links-oben"$'\n'"${xy}Breite: Hoehe: "
readonly rechteck_breite_unlesbar='rechteck:100,100,-1,50'

# The triangle dialog when every number reads as -1: all prompts, one message per corner and one
# at the end.
dreieck_unlesbar="${menue}Dreieck Eingeben"$'\n'"erster Punkt"$'\n'"${xy}${falsch}"
dreieck_unlesbar+="zweiter Punkt"$'\n'"${xy}${falsch}dritter Punkt"$'\n'"${xy}${falsch}${falsch}"
readonly dreieck_unlesbar

fenster=""

# lauf_starten [PROGRAMMAUFRUF...] — the program with its input from the harness's pipe.
lauf_starten() {
    x11_programm_starten "${@:-$programm}"
    fenster=$(x11_fenster_warten "$titel" 20) || x11_abbruch "the board window did not appear"
}

# lauf_umgeleitet UMLEITUNG — the program with standard input from /dev/null or closed.
lauf_umgeleitet() {
    case "$1" in
        leer) timeout "$X11_HOECHSTDAUER" "$programm" </dev/null \
                  >"$X11_ARBEIT/ausgabe" 2>"$X11_ARBEIT/fehler" & ;;
        geschlossen) timeout "$X11_HOECHSTDAUER" "$programm" <&- \
                         >"$X11_ARBEIT/ausgabe" 2>"$X11_ARBEIT/fehler" & ;;
    esac
    X11_PROGRAMM_PID=$!
    X11_PROGRAMM_STATUS=""
    fenster=$(x11_fenster_warten "$titel" 20) || x11_abbruch "the board window did not appear"
}

# pruefe_bild FORM... — waits until the window shows the board at zoom 1 with exactly these shapes.
pruefe_bild() {
    x11_bild_warten "$fenster" 10 "$bildpruefer" 1 "$@" ||
        x11_abbruch "the window does not show the board with ${*:-no shapes}"
}

# lauf_beenden TRANSKRIPT — closes the window as a user does; the program must end with status 0,
# the transcript must not have grown, and standard error must be empty.
lauf_beenden() {
    x11_schliessen "$fenster"
    x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after its window closed"
    [ "$X11_PROGRAMM_STATUS" -eq 0 ] ||
        x11_abbruch "exit status $X11_PROGRAMM_STATUS after closing the window"
    x11_eingabe_schliessen
    x11_ausgabe_warten "$1" 1 || x11_abbruch "output after the window closed"
    if [ -s "$X11_ARBEIT/fehler" ]; then
        x11_fehlerausgabe >&2
        x11_abbruch "the program wrote to standard error"
    fi
}

# eingabe_fall NAME TRANSKRIPT [FORM...] — one run with the bytes of the file "daten" as its whole
# input, sent at once: the exact transcript, the picture, and the end.
eingabe_fall() {
    local name=$1 transkript=$2
    shift 2
    lauf_starten
    cat "$X11_ARBEIT/daten" 1>&"$X11_EINGABE_FD" || x11_abbruch "cannot write to the program's input"
    x11_ausgabe_warten "$transkript" 10 || x11_abbruch "$name: unexpected transcript"
    pruefe_bild "$@"
    lauf_beenden "$transkript"
    x11_notiz "$name: transcript and picture as expected, exit status 0"
}

# daten FORMAT — writes the printf FORMAT, which may hold octal escapes such as \000, to "daten".
daten() {
    # shellcheck disable=SC2059
    printf "$1" >"$X11_ARBEIT/daten"
}

fall_nul() {
    x11_server_starten
    # A reader that stopped at the NUL would read 5, one that dropped it 50.
    daten '4\n100\n100\n5\0000\n50\n'
    eingabe_fall "NUL inside the width" "$rechteck_transkript" "$rechteck_breite_unlesbar"
    daten '4\n100\n100\n\000\00050\n50\n'
    eingabe_fall "NUL before the width's digits" "$rechteck_transkript" "$rechteck_breite_unlesbar"
    # The NUL makes the menu choice unreadable, and the dialog ends without asking for more.
    daten '1\000\n10\n20\n'
    eingabe_fall "NUL in the menu choice" "$menue"
}

fall_utf8() {
    x11_server_starten
    # An overlong "1" and a sequence cut short right before the line end: a decoder would read a
    # digit, or take the "\n" into the sequence and wait for another line.
    daten '4\n100\n100\n\300\261\342\202\n50\n'
    eingabe_fall "overlong and cut-short sequences" "$rechteck_transkript" "$rechteck_breite_unlesbar"
    daten '4\n100\n100\n\377\376\n50\n'
    eingabe_fall "bytes that are never UTF-8" "$rechteck_transkript" "$rechteck_breite_unlesbar"
    # A lone continuation byte before the choice 2 makes it unreadable.
    daten '\2002\n100\n100\n50\n'
    eingabe_fall "lone continuation byte in the menu choice" "$menue"
}

fall_wagenruecklauf() {
    x11_server_starten
    # "\r\n" is a line end; a line of only "\r" before it reads as "".
    daten '4\r\n100\r\n100\r\n\r\n50\r\n'
    eingabe_fall 'line of only \r' "$rechteck_transkript" "$rechteck_breite_unlesbar"
    # Only one "\r" goes with the line end; the one left is text.
    daten '4\r\n100\r\n100\r\n\r\r\n50\r\n'
    eingabe_fall 'line of two \r' "$rechteck_transkript" "$rechteck_breite_unlesbar"
    # "\r" alone ends no line: "\r\r50" is one line, and the height is the next one, 60.
    daten '4\n100\n100\n\r\r50\r\n60\n'
    eingabe_fall '\r that ends no line' "$rechteck_transkript" 'rechteck:100,100,-1,60'
}

# lange_breite NULLEN ENDE — the rectangle dialog whose width line is NULLEN zeros followed by
# ENDE, then the height 60.
lange_breite() {
    {
        printf '4\n100\n100\n'
        head -c "$1" /dev/zero | tr '\0' 0
        printf '%s60\n' "$2"
    } >"$X11_ARBEIT/daten"
}

fall_grenze() {
    x11_server_starten
    # 65,535 bytes before the "\n": the width reads as 50.
    lange_breite 65533 $'50\n'
    eingabe_fall "65,535-byte width" "$rechteck_transkript" 'rechteck:100,100,50,60'
    # One byte more: the width reads as "", its first 65,536 bytes are dropped, and the height
    # reads the rest of that line, "", as well. The rectangle with both extents -1 draws nothing.
    lange_breite 65534 $'50\n'
    eingabe_fall "65,536-byte width" "$rechteck_transkript"
    # A "\r" before the "\n" counts among the bytes of the line.
    lange_breite 65534 $'5\r\n'
    eingabe_fall '65,535 bytes and \r' "$rechteck_transkript"
}

fall_bytes() {
    x11_server_starten
    lauf_starten
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "the menu is missing"
    # Each line goes one byte per write, "\r" and "\n" apart. A read that returned early would
    # turn a number into -1; each line must bring exactly the next prompt.
    local zeilen=($'2\r\n' $'100\r\n' $'100\r\n' $'50\r\n')
    local folgen=("Kreis Eingeben"$'\n'"Aufhaengepunkt"$'\n'"X-Wert eingeben: " "Y-Wert eingeben: "
        "Radius: " "")
    local transkript=$menue i j
    for i in 0 1 2 3; do
        for ((j = 0; j < ${#zeilen[i]}; j++)); do
            x11_eingeben "${zeilen[i]:j:1}"
            sleep 0.02
        done
        transkript+=${folgen[i]}
        x11_ausgabe_warten "$transkript" 10 || x11_abbruch "unexpected transcript after line $((i + 1))"
    done
    pruefe_bild 'kreis:100,100,50'
    lauf_beenden "$transkript"
    x11_notiz "byte by byte: the circle is drawn, exit status 0"
}

fall_ende() {
    x11_server_starten
    # The input ends after the choice: every read gives "", so the dialog runs to its end.
    lauf_starten
    x11_eingeben $'5\n'
    x11_eingabe_schliessen
    x11_ausgabe_warten "$dreieck_unlesbar" 10 || x11_abbruch "input ending after the choice"
    pruefe_bild
    lauf_beenden "$dreieck_unlesbar"
    x11_notiz "input ending after the choice: the dialog ran to its end"

    # A last line cut short by the end of the input is returned as far as it was read: the width
    # is 50, the height reads as "" and -1, so only the two horizontal sides are drawn.
    lauf_starten
    x11_eingeben $'4\n100\n100\n50'
    x11_eingabe_schliessen
    x11_ausgabe_warten "$rechteck_transkript" 10 || x11_abbruch "last line without line end"
    pruefe_bild 'rechteck:100,100,50,-1'
    lauf_beenden "$rechteck_transkript"
    x11_notiz "last line without line end: read as far as it went"
}

# leer or geschlossen: the menu choice reads as "", and the dialog ends at once.
fall_umgeleitet() {
    x11_server_starten
    lauf_umgeleitet "$1"
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "unexpected transcript"
    pruefe_bild
    lauf_beenden "$menue"
    x11_notiz "standard input $1: menu only, empty board, exit status 0"
}

# A standard stream that the caller closed must not be taken over by a file the program opens
# later, such as its connection to the X server: the console reads descriptor 0 and writes 1.
fall_stroeme_zu() {
    x11_server_starten
    # Output closed: the prompts go nowhere, the circle from the input must still appear.
    local rohr="$X11_ARBEIT/eingabe"
    mkfifo "$rohr" || x11_abbruch "mkfifo failed"
    timeout "$X11_HOECHSTDAUER" "$programm" <"$rohr" >&- 2>"$X11_ARBEIT/fehler" &
    X11_PROGRAMM_PID=$!
    X11_PROGRAMM_STATUS=""
    exec {X11_EINGABE_FD}>"$rohr"
    fenster=$(x11_fenster_warten "$titel" 20) || x11_abbruch "output closed: no window appeared"
    x11_eingeben $'2\n100\n100\n50\n'
    pruefe_bild 'kreis:100,100,50'
    : >"$X11_ARBEIT/ausgabe"
    lauf_beenden ""
    x11_notiz "standard output closed: circle drawn, exit status 0"

    # Input closed: descriptor 0 of the running program must not be a socket, which would be its
    # X connection; reading it would take bytes meant for the toolkit.
    lauf_umgeleitet geschlossen
    local prozess ziel
    prozess=$(pgrep -P "$X11_PROGRAMM_PID" | head -n 1)
    [ -n "$prozess" ] || x11_abbruch "input closed: the program's process is not found"
    ziel=$(readlink "/proc/$prozess/fd/0" || true)
    case "$ziel" in
        socket:*) x11_abbruch "input closed: descriptor 0 of the program is $ziel" ;;
    esac
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "input closed: unexpected transcript"
    lauf_beenden "$menue"
    x11_notiz "standard input closed: descriptor 0 is ${ziel:-closed}, exit status 0"
}

# The peak resident set size in KiB that /usr/bin/time -v wrote into the file.
hoechster_speicher() {
    awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$1"
}

fall_speicher() {
    x11_server_starten
    command -v /usr/bin/time >/dev/null || x11_abbruch "/usr/bin/time is missing; scripts/install-deps installs it"
    local groesse=1073741824

    # Idle: no input at all; the window opens, shows the empty board and is closed.
    lauf_starten /usr/bin/time -v -o "$X11_ARBEIT/zeit-leerlauf" "$programm"
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "the menu is missing"
    pruefe_bild
    lauf_beenden "$menue"
    local leerlauf
    leerlauf=$(hoechster_speicher "$X11_ARBEIT/zeit-leerlauf")

    # The triangle, then one line of $groesse bytes without line end, streamed by a generator.
    # Each of the six numbers takes the next 65,536 bytes of it and reads as "": six full
    # buffers, whatever the line's length. A reader that kept a whole line would have to hold
    # all of it.
    lauf_starten /usr/bin/time -v -o "$X11_ARBEIT/zeit-lang" "$programm"
    x11_eingeben $'5\n'
    head -c "$groesse" /dev/zero | tr '\0' a 1>&"$X11_EINGABE_FD" 2>/dev/null &
    local erzeuger=$!
    x11_ausgabe_warten "$dreieck_unlesbar" 30 || x11_abbruch "the long line: unexpected transcript"
    pruefe_bild
    # What the generator got rid of: what the program read, plus what the pipe holds.
    local geschrieben
    geschrieben=$(awk '/^wchar:/ { print $2 }' "/proc/$erzeuger/io" 2>/dev/null)
    x11_notiz "the generator wrote ${geschrieben:-an unknown number of} bytes of the line"
    lauf_beenden "$dreieck_unlesbar"
    # With the program gone the generator's pipe has no reader left.
    wait "$erzeuger" 2>/dev/null
    local lang
    lang=$(hoechster_speicher "$X11_ARBEIT/zeit-lang")

    if [ -z "$leerlauf" ] || [ -z "$lang" ]; then
        x11_abbruch "no peak memory from /usr/bin/time"
    fi
    x11_notiz "peak resident set size: idle ${leerlauf} KiB, with a line of $groesse bytes ${lang} KiB"
    local grenze=$((8 * 1024))
    [ $((lang - leerlauf)) -lt "$grenze" ] ||
        x11_abbruch "the long line costs $((lang - leerlauf)) KiB more than the idle program"
}

case "$fall" in
    nul | utf8 | wagenruecklauf | grenze | bytes | ende | stroeme_zu | speicher) "fall_$fall" ;;
    leer | geschlossen) fall_umgeleitet "$fall" ;;
    *) x11_abbruch "unknown case $fall" ;;
esac
