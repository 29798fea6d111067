#!/usr/bin/env bash
# Runs a Windows test program under Wine, in a fresh prefix, with no display: the unit tests need
# none. Usage: einheit_test.sh VORLAGE PROGRAMM [ARGUMENTE...]
source "$(dirname "$0")/wine.sh"

[ $# -ge 2 ] || wine_abbruch "usage: $0 VORLAGE PROGRAMM [ARGUMENTE...]"
vorlage=$1
shift
unset DISPLAY WAYLAND_DISPLAY
wine_praefix "$vorlage"
timeout 600 "$WINE64" "$@" </dev/null
