#!/usr/bin/env bash
# The program and the example under conditions a user's surroundings bring about: a terminal as
# standard input, a standard output whose reader has gone, inherited non-blocking descriptors, a
# quick drag while the program is busy, and a release the window never gets.
# Usage: stoerung_test.sh FALL PROGRAMM BEISPIEL BILDPRUEFER NICHTBLOCKIEREND
#   terminal             Ctrl+D on a terminal ends the input for every later read: the dialog
#                        runs to its end at once
#   rohr_zu              standard output is a pipe whose reader has gone (as with `| head -1`):
#                        the dialog goes on and draws, the window stays, closing it gives status 0
#   beispiel_rohr_zu     the example's standard output is a pipe whose reader has gone after
#                        the first line: a key and a drag are still answered, the window stays
#   nicht_blockierend    standard input and output inherited with O_NONBLOCK: the dialog waits for
#                        input that comes a second later
#   schnell_ziehen       a drag of the example's rectangle whose moves all queue up while the
#                        program is busy: every move still counts
#   verlorenes_loslassen the button goes up while the example's window is minimised: the next move
#                        ends the drag, and hovering moves nothing
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/dialog.sh"

[ $# -eq 5 ] || x11_abbruch "usage: $0 FALL PROGRAMM BEISPIEL BILDPRUEFER NICHTBLOCKIEREND"
fall=$1
programm=$2
beispiel=$3
bildpruefer=$4
nichtblockierend=$5

readonly xy="X-Wert eingeben: Y-Wert eingeben: "
readonly falsch="falsche Werte eingegeben"$'\n'
# The shapes the example draws besides its two draggable ones.
readonly feste_formen=(linie:10,480,390,480 kreis:300,40,30 rechteck:250,400,100,40 punkt:200,450)
readonly kreis='kreis:200,240,60'

fenster=""

# pruefe_bild FORM... — waits until the window shows the board at zoom 1 with exactly these shapes.
pruefe_bild() {
    x11_bild_warten "$fenster" 10 "$bildpruefer" 1 "$@" ||
        x11_abbruch "the window does not show the board with ${*:-no shapes}"
}

# fenster_warten — the board window of the program just started.
fenster_warten() {
    fenster=$(x11_fenster_warten "$titel" 20) || x11_abbruch "the board window did not appear"
}

# programm_pid — the program itself, started under timeout by the harness.
programm_pid() {
    local kind
    kind=$(pgrep -P "$X11_PROGRAMM_PID" | head -n 1)
    [ -n "$kind" ] || x11_abbruch "the program's process is not found"
    echo "$kind"
}

# schliessen_und_pruefen TRANSKRIPT — closes the window as a user does; the program must end with
# status 0, its standard output must read TRANSKRIPT, and standard error must be empty.
schliessen_und_pruefen() {
    x11_schliessen "$fenster"
    x11_programm_ende_warten 10 || x11_abbruch "the program still runs 10 s after its window closed"
    [ "$X11_PROGRAMM_STATUS" -eq 0 ] ||
        x11_abbruch "exit status $X11_PROGRAMM_STATUS after closing the window"
    x11_eingabe_schliessen
    if [ -n "$1" ]; then
        x11_ausgabe_warten "$1" 1 || x11_abbruch "unexpected output at the end"
    fi
    if [ -s "$X11_ARBEIT/fehler" ]; then
        x11_fehlerausgabe >&2
        x11_abbruch "the program wrote to standard error"
    fi
}

# terminal_ausgabe_warten ERWARTET — waits until what the terminal showed, less the "\r" that it
# puts before every "\n", is exactly ERWARTET.
terminal_ausgabe_warten() {
    local frist
    frist=$(x11_frist 10)
    printf '%s' "$1" >"$X11_ARBEIT/terminal.erwartet"
    until tr -d '\r' <"$X11_ARBEIT/ausgabe" | cmp -s - "$X11_ARBEIT/terminal.erwartet"; do
        if ! x11_vor_frist "$frist"; then
            echo "the terminal shows something else:" >&2
            diff <(cat -A "$X11_ARBEIT/terminal.erwartet") <(tr -d '\r' <"$X11_ARBEIT/ausgabe" |
                cat -A) >&2
            x11_fehlerausgabe >&2
            return 1
        fi
        sleep 0.05
    done
}

fall_terminal() {
    x11_server_starten
    # script(1) runs the program on a pseudo-terminal and passes the test's bytes to it as typed
    # keys; without echo the terminal shows only what the program writes.
    local befehl
    befehl="stty -echo; exec $(printf '%q' "$programm")"
    x11_programm_starten "$(command -v script)" -qfec "$befehl" /dev/null
    fenster_warten
    terminal_ausgabe_warten "$menue" || x11_abbruch "no menu on the terminal"
    x11_eingeben $'1\n'
    terminal_ausgabe_warten "${menue}X-Wert eingeben: " || x11_abbruch "no prompt for x"
    # Ctrl+D at the start of a line: x reads as -1, and so does y, without waiting for more.
    x11_eingeben $'\004'
    terminal_ausgabe_warten "${menue}${xy}${falsch}" ||
        x11_abbruch "the end of input did not last for the next read"
    pruefe_bild
    x11_notiz "after Ctrl+D the dialog ran to its end"
    schliessen_und_pruefen ""
}

fall_rohr_zu() {
    x11_server_starten
    local eingabe="$X11_ARBEIT/eingabe" rohr="$X11_ARBEIT/rohr"
    mkfifo "$eingabe" "$rohr" || x11_abbruch "mkfifo failed"
    head -n 1 <"$rohr" >"$X11_ARBEIT/erste_zeile" &
    local leser=$!
    timeout "$X11_HOECHSTDAUER" "$programm" <"$eingabe" >"$rohr" 2>"$X11_ARBEIT/fehler" &
    X11_PROGRAMM_PID=$!
    X11_PROGRAMM_STATUS=""
    exec {X11_EINGABE_FD}>"$eingabe"
    fenster_warten
    # head has taken the menu's first line and gone; the pipe has no reader left.
    wait "$leser"
    [ "$(cat "$X11_ARBEIT/erste_zeile")" = "Was machen?" ] || x11_abbruch "head did not get the menu"
    x11_eingeben $'1\n10\n20\n'
    if ! x11_bild_warten "$fenster" 10 "$bildpruefer" 1 punkt:10,20; then
        x11_programm_ende_warten 0 &&
            x11_abbruch "the program ended with status $X11_PROGRAMM_STATUS when its output had no reader"
        x11_abbruch "the window does not show the point"
    fi
    x11_notiz "the prompts went nowhere, the point was drawn"
    schliessen_und_pruefen ""
}

fall_beispiel_rohr_zu() {
    x11_server_starten
    local rohr="$X11_ARBEIT/rohr"
    mkfifo "$rohr" || x11_abbruch "mkfifo failed"
    head -n 1 <"$rohr" >"$X11_ARBEIT/erste_zeile" &
    local leser=$!
    timeout "$X11_HOECHSTDAUER" "$beispiel" </dev/null >"$rohr" 2>"$X11_ARBEIT/fehler" &
    X11_PROGRAMM_PID=$!
    X11_PROGRAMM_STATUS=""
    fenster_warten
    wait "$leser"
    [ "$(cat "$X11_ARBEIT/erste_zeile")" = "bereit" ] || x11_abbruch "head did not get the first line"
    pruefe_bild "${feste_formen[@]}" rechteck:40,40,120,80 "$kreis"
    # The key's line is the first to meet the pipe without a reader.
    xdotool windowactivate --sync "$fenster" key a || x11_abbruch "xdotool failed"
    sleep 0.5
    x11_programm_ende_warten 0 &&
        x11_abbruch "the example ended with status $X11_PROGRAMM_STATUS when its output had no reader"
    # It goes on answering: the rectangle still follows a drag, as in the quick drag.
    xdotool mousemove --window "$fenster" 100 80 mousedown 1 || x11_abbruch "xdotool failed"
    local punkt
    for punkt in "101 80" "130 100" "161 130"; do
        sleep 0.2
        # shellcheck disable=SC2086
        xdotool mousemove --window "$fenster" $punkt || x11_abbruch "xdotool failed"
    done
    sleep 0.2
    xdotool mouseup 1 || x11_abbruch "xdotool failed"
    pruefe_bild "${feste_formen[@]}" rechteck:100,90,120,80 "$kreis"
    x11_notiz "the example's lines went nowhere, the rectangle was dragged"
    schliessen_und_pruefen ""
}

fall_nicht_blockierend() {
    x11_server_starten
    x11_programm_starten "$nichtblockierend" "$programm"
    fenster_warten
    x11_ausgabe_warten "$menue" 10 || x11_abbruch "no menu"
    # A reader that took "no data yet" for the end would have finished the dialog by now.
    sleep 1
    x11_eingeben $'1\n10\n20\n'
    x11_ausgabe_warten "${menue}${xy}" 10 || x11_abbruch "the dialog did not wait for its input"
    pruefe_bild punkt:10,20
    x11_notiz "the dialog waited on its non-blocking input"
    schliessen_und_pruefen "${menue}${xy}"
}

# beispiel_starten — the example, ready, with its shapes where they start.
beispiel_starten() {
    x11_server_starten
    x11_programm_starten "$beispiel"
    fenster_warten
    x11_ausgabe_warten $'bereit\n' 10 || x11_abbruch "the example did not get ready"
    pruefe_bild "${feste_formen[@]}" rechteck:40,40,120,80 "$kreis"
}

# angehalten BEFEHL... — runs BEFEHL while the program is stopped, as a busy program that reads
# no events meanwhile; the events BEFEHL causes wait in the program's connection until it goes on.
angehalten() {
    local pid
    pid=$(programm_pid)
    kill -STOP "$pid" || x11_abbruch "cannot stop the program"
    until [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" = T ]; do sleep 0.01; done
    "$@"
    local status=$?
    kill -CONT "$pid" || x11_abbruch "cannot let the program go on"
    return "$status"
}

fall_schnell_ziehen() {
    beispiel_starten
    xdotool mousemove --window "$fenster" 100 80 mousedown 1 || x11_abbruch "xdotool failed"
    sleep 0.2
    # The three moves queue up together. The query at the end returns once the server has
    # handled them, so they are all on their way before the program goes on.
    angehalten xdotool mousemove --window "$fenster" 101 80 mousemove --window "$fenster" 130 100 \
        mousemove --window "$fenster" 161 130 getmouselocation >/dev/null ||
        x11_abbruch "xdotool failed"
    sleep 0.2
    xdotool mouseup 1 || x11_abbruch "xdotool failed"
    # As with slow moves: the drag starts at (101, 80), 61, 40 from the anchor, and ends at
    # (161, 130).
    local ausgabe=$'bereit\n'
    ausgabe+=$'MitMausAngeklickt Rechteck 40 40 -> true\n'
    ausgabe+=$'MitMausVerschoben Rechteck 40 40 -> true\n'
    ausgabe+=$'MitMausVerschoben Rechteck 69 60 -> true\n'
    ausgabe+=$'MitMausLosgelassen Rechteck 100 90 -> true\n'
    x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "not every move of the quick drag counted"
    pruefe_bild "${feste_formen[@]}" rechteck:100,90,120,80 "$kreis"
    x11_notiz "the quick drag moved the rectangle by (60, 50)"
    schliessen_und_pruefen "$ausgabe"
}

fall_verlorenes_loslassen() {
    beispiel_starten
    xdotool mousemove --window "$fenster" 100 80 mousedown 1 || x11_abbruch "xdotool failed"
    local punkt
    for punkt in "101 80" "130 100"; do
        sleep 0.2
        # shellcheck disable=SC2086
        xdotool mousemove --window "$fenster" $punkt || x11_abbruch "xdotool failed"
    done
    sleep 0.2
    # Minimised, the window loses the pointer, and the release goes elsewhere.
    xdotool windowminimize --sync "$fenster" || x11_abbruch "xdotool could not minimise the window"
    xdotool mouseup 1 || x11_abbruch "xdotool failed"
    wmctrl -i -a "$fenster" || x11_abbruch "wmctrl could not restore the window"
    fenster_warten
    sleep 0.2
    for punkt in "200 200" "210 220" "250 150"; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$fenster" $punkt || x11_abbruch "xdotool failed"
        sleep 0.2
    done
    # The first move without the button ends the drag where the last move put the rectangle.
    local ausgabe=$'bereit\n'
    ausgabe+=$'MitMausAngeklickt Rechteck 40 40 -> true\n'
    ausgabe+=$'MitMausVerschoben Rechteck 40 40 -> true\n'
    ausgabe+=$'MitMausLosgelassen Rechteck 69 60 -> true\n'
    x11_ausgabe_warten "$ausgabe" 10 || x11_abbruch "hovering after the lost release dragged"
    pruefe_bild "${feste_formen[@]}" rechteck:69,60,120,80 "$kreis"
    x11_notiz "after the lost release hovering moved nothing"
    schliessen_und_pruefen "$ausgabe"
}

case "$fall" in
    terminal | rohr_zu | beispiel_rohr_zu | nicht_blockierend | schnell_ziehen | verlorenes_loslassen)
        "fall_$fall" ;;
    *) x11_abbruch "unknown case $fall" ;;
esac
