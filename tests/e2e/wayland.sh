# Harness for end-to-end tests under weston's headless backend. Source it from a bash test
# script after x11.sh, whose helpers for the program's input, output and end it shares, as it
# shares the private session of sitzung.sh:
#
#   source x11.sh; source wayland.sh
#   wl_weston_starten --skala 2 [--xwayland] --hilfe weston_hilfe.so
#   x11_programm_starten-like: wl_programm_starten ./zeichenpult
#   read -r x y b h s < <(wl_fenster_warten Zeichenpult)
#   wl_bildschirmfoto bild.ppm X Y BREITE HOEHE     # device pixels of the output
#   wl_zeiger 10.25 20.5; wl_knopf links runter     # real input from the compositor's seat
#   wl_schliessen; x11_programm_ende_warten 5
#
# The headless backend takes no input; the weston module weston_hilfe (WestonHilfe.c) adds a
# seat with a pointer and a keyboard, sends their events, reports the shell's windows and closes
# them the way a desktop's close button does.

WL_WESTON_PID=""
WL_SKALA=1
WL_ROHR=""          # the module's command pipe
WL_ROHR_FD=""

wl_aufraeumen() {
    local status=$?
    if [ -n "$WL_ROHR_FD" ]; then
        eval "exec ${WL_ROHR_FD}>&-" 2>/dev/null
        WL_ROHR_FD=""
    fi
    # The program first, while its compositor still runs.
    x11_beenden "$X11_PROGRAMM_PID"
    X11_PROGRAMM_PID=""
    x11_beenden "$WL_WESTON_PID"
    (exit "$status")
    x11_aufraeumen
}

wl_vorbereiten() {
    [ -n "$X11_ARBEIT" ] && return 0
    local werkzeug
    for werkzeug in weston weston-screenshooter convert timeout; do
        command -v "$werkzeug" >/dev/null 2>&1 ||
            x11_abbruch "$werkzeug is missing; scripts/install-deps installs it"
    done
    sitzung_einrichten zeichenpult-wayland wl_aufraeumen
    # Nothing of the caller's desktop may leak into the test.
    unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE QT_QPA_PLATFORM QT_SCALE_FACTOR \
        QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR_ROUNDING_POLICY \
        QT_FONT_DPI QT_USE_PHYSICAL_DPI QT_WAYLAND_FORCE_DPI QT_QPA_PLATFORMTHEME \
        QT_STYLE_OVERRIDE QT_WAYLAND_SHELL_INTEGRATION XAUTHORITY
    # Qt's own window decorations would frame the content; the content is what is measured.
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    # Under the address sanitizer: Qt's Wayland plugin leaves the proxies of the compositor's
    # globals at exit. Only the slow unwinder sees through the client library to the plugin.
    # The application, kept to the end on Wayland, holds fontconfig's configuration, parts of
    # which fontconfig keeps where the leak checker does not see them.
    printf 'leak:libQt6WaylandClient.so\nleak:libfontconfig.so\n' >"$X11_ARBEIT/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$X11_ARBEIT/lsan.supp:print_suppressions=0"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
}

# wl_weston_starten --skala N --hilfe MODUL [--xwayland]
# Starts weston headless with one 1920 x 1080 output (logical units) at that scale and exports
# WAYLAND_DISPLAY; with --xwayland also Xwayland, and DISPLAY names it.
wl_weston_starten() {
    local hilfe="" xwayland=""
    while [ $# -gt 0 ]; do
        case "$1" in
            --skala) WL_SKALA=$2; shift 2 ;;
            --hilfe) hilfe=$2; shift 2 ;;
            --xwayland) xwayland=--xwayland; shift ;;
            *) x11_abbruch "wl_weston_starten: unknown option $1" ;;
        esac
    done
    [ -f "$hilfe" ] || x11_abbruch "weston module $hilfe is missing"
    # weston looks for a module given without a full path in its own folder.
    hilfe=$(realpath "$hilfe")
    wl_vorbereiten
    WL_ROHR="$X11_ARBEIT/weston-befehle"
    mkfifo "$WL_ROHR" || x11_abbruch "mkfifo failed"
    local socket="zeichenpult-$$"
    # --idle-time=0: weston would stop repainting after 300 s, and the screenshooter then
    # never returns. --debug allows the screenshooter.
    WESTON_HILFE_ROHR="$WL_ROHR" WESTON_HILFE_BERICHT="$X11_ARBEIT/fenster" \
        timeout "$X11_HOECHSTDAUER" weston --backend=headless-backend.so --use-pixman \
        --socket="$socket" --width=1920 --height=1080 --scale="$WL_SKALA" --idle-time=0 \
        --debug --modules="$hilfe" $xwayland >"$X11_ARBEIT/weston.log" 2>&1 &
    WL_WESTON_PID=$!
    local frist
    frist=$(x11_frist 15)
    until [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q 'weston_hilfe: listening' "$X11_ARBEIT/weston.log" &&
        { [ -z "$xwayland" ] || grep -q 'xserver listening on display' "$X11_ARBEIT/weston.log"; }; do
        kill -0 "$WL_WESTON_PID" 2>/dev/null || {
            cat "$X11_ARBEIT/weston.log" >&2
            x11_abbruch "weston did not start"
        }
        x11_vor_frist "$frist" || x11_abbruch "weston did not come up"
        sleep 0.05
    done
    export WAYLAND_DISPLAY="$socket"
    exec {WL_ROHR_FD}>"$WL_ROHR"
    if [ -n "$xwayland" ]; then
        DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$X11_ARBEIT/weston.log" | head -n 1)
        export DISPLAY
    fi
    x11_notiz "weston headless, output scale $WL_SKALA${DISPLAY:+, Xwayland on $DISPLAY}"
}

# wl_fenster_warten TITEL [SEKUNDEN] — prints "X Y BREITE HOEHE PUFFERSKALA" of the shell window
# with that title once it has a size: position and size in logical units.
wl_fenster_warten() {
    sitzung_fenster_warten "${2:-60}" "window titled $1" wl_fenster_suchen "$1"
}

wl_fenster_suchen() {
    rm -f "$X11_ARBEIT/fenster"
    echo fenster >&"$WL_ROHR_FD"
    local i zeile
    for i in $(seq 1 40); do
        [ -f "$X11_ARBEIT/fenster" ] && break
        sleep 0.025
    done
    zeile=$(awk -v t="$1" '$1 == "fenster" && $4 > 0 && $5 > 0 && substr($0, index($0, $7)) == t {
        print $2, $3, $4, $5, $6; exit }' "$X11_ARBEIT/fenster" 2>/dev/null)
    [ -n "$zeile" ] && echo "$zeile"
}

# wl_bildschirmfoto DATEI X Y BREITE HOEHE — that rectangle of the output, in device pixels, as
# an 8-bit binary PPM.
wl_bildschirmfoto() {
    local ziel=$1 ordner="$X11_ARBEIT/fotos"
    mkdir -p "$ordner"
    rm -f "$ordner"/wayland-screenshot-*.png
    (cd "$ordner" && timeout 10 weston-screenshooter) >>"$X11_ARBEIT/screenshooter.log" 2>&1 ||
        return 1
    local foto
    foto=$(ls "$ordner"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    [ -n "$foto" ] || return 1
    cp "$foto" "$X11_ARBEIT/letztes-foto.png"
    convert "$foto" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 ppm:"$ziel"
}

# wl_bild_warten SEKUNDEN X Y BREITE HOEHE PRUEFBEFEHL... — takes screenshots of the rectangle
# until PRUEFBEFEHL, called with the picture's path as its last argument, succeeds.
wl_bild_warten() {
    local frist bild="$X11_ARBEIT/bild.ppm" bericht="$X11_ARBEIT/bildbericht"
    frist=$(x11_frist "$1")
    local x=$2 y=$3 b=$4 h=$5
    shift 5
    while :; do
        if wl_bildschirmfoto "$bild" "$x" "$y" "$b" "$h" && "$@" "$bild" >"$bericht" 2>&1; then
            return 0
        fi
        if ! x11_vor_frist "$frist"; then
            cat "$bericht" >&2
            echo "last screenshot: letztes-foto.png (kept when X11_ARTEFAKTE is set)" >&2
            return 1
        fi
        sleep 0.2
    done
}

# wl_ruhiges_foto DATEI X Y BREITE HOEHE — a screenshot of the rectangle once two taken 0.3 s
# apart agree, so that no paint and no fade of the compositor is still on its way.
wl_ruhiges_foto() {
    local ziel=$1 vorher="$X11_ARBEIT/ruhig-vorher.ppm" frist
    shift
    frist=$(x11_frist 20)
    wl_bildschirmfoto "$vorher" "$@" || return 1
    while :; do
        sleep 0.3
        wl_bildschirmfoto "$ziel" "$@" || return 1
        cmp -s "$vorher" "$ziel" && return 0
        x11_vor_frist "$frist" || return 1
        cp "$ziel" "$vorher"
    done
}

# wl_befehl ZEILE — one command for the weston module (see WestonHilfe.c).
wl_befehl() {
    echo "$1" >&"$WL_ROHR_FD" || x11_abbruch "cannot reach the weston module"
}

# wl_schliessen — the compositor asks every window to close.
wl_schliessen() {
    wl_befehl schliessen
}

# wl_zeiger X Y — moves the pointer to (X, Y) in the output's logical units; fractions allowed.
wl_zeiger() {
    wl_befehl "zeiger $1 $2"
}

# wl_knopf links|rechts|mitte runter|hoch
wl_knopf() {
    wl_befehl "knopf $1 $2"
}

# wl_rad QUELLE ACHSE WERT RASTEN — one scroll frame, as WestonHilfe.c describes it. A classic
# wheel's notch toward the user is "wl_rad rad senkrecht 10 1", as weston sends one.
wl_rad() {
    wl_befehl "rad $1 $2 $3 $4"
}

# wl_taste NAME runter|hoch — a key by its kernel name, for the few keys the tests press.
wl_taste() {
    local code
    case "$1" in
        a) code=30 ;;
        b) code=48 ;;
        c) code=46 ;;
        space) code=57 ;;
        alt) code=56 ;;
        ctrl) code=29 ;;
        links) code=105 ;;
        rechts) code=106 ;;
        *) x11_abbruch "wl_taste: unknown key $1" ;;
    esac
    wl_befehl "taste $code $2"
}

# wl_programm_starten PROGRAMM — as x11_programm_starten, under the compositor.
wl_programm_starten() {
    sitzung_programm_starten "$@"
}
