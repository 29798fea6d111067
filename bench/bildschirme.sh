#!/usr/bin/env bash
# Runs the raster widget's benchmark on real screens: X screens 3840 x 2160 of 24, 16 and 30 bits
# (Xvfb, the backing stores of 32-bit ARGB, RGB 5-6-5 and 2-10-10-10) and Wayland (weston's
# headless backend with pixman, 3840 x 2160 at scale 1). Each ratio line names its screen.
# Usage: bench/bildschirme.sh BENCH [BENCHMARK-FLAGS...]
#   e.g. bench/bildschirme.sh build/default/bench/zeichenpult_rasteranzeige_bench
# SCHIRME (environment) picks the screens, by default "x24 x16 x30 wayland".
set -uo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
bench=$(realpath "$1")
shift
# The servers live as long as their benchmark run, which takes minutes.
export X11_HOECHSTDAUER=${X11_HOECHSTDAUER:-3600}

# messen NAME COMMAND... — runs the benchmark and marks its ratios with the screen's name.
messen() {
    local name=$1
    shift
    "$@" | sed -u "s/^ratio /ratio $name /"
}

for schirm in ${SCHIRME:-x24 x16 x30 wayland}; do
    case "$schirm" in
        x*)
            (
                source "$hier/../tests/e2e/x11.sh"
                x11_server_starten --bildschirm "3840x2160x${schirm#x}"
                messen "$schirm" "$bench" "$@"
            )
            ;;
        wayland)
            (
                source "$hier/../tests/e2e/x11.sh"
                source "$hier/../tests/e2e/wayland.sh"
                wl_vorbereiten
                socket="zeichenpult-bench-$$"
                timeout "$X11_HOECHSTDAUER" weston --backend=headless-backend.so --use-pixman \
                    --socket="$socket" --width=3840 --height=2160 --scale=1 --idle-time=0 \
                    >"$X11_ARBEIT/weston.log" 2>&1 &
                WL_WESTON_PID=$!
                for _ in $(seq 1 300); do
                    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
                    sleep 0.05
                done
                [ -S "$XDG_RUNTIME_DIR/$socket" ] || x11_abbruch "weston did not start"
                WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland messen "$schirm" "$bench" "$@"
            )
            ;;
        *)
            echo "unknown screen $schirm" >&2
            exit 2
            ;;
    esac
done
