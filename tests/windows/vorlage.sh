#!/usr/bin/env bash
# Creates the template Wine prefix that every Windows test copies. Usage: vorlage.sh ORDNER
source "$(dirname "$0")/wine.sh"

[ $# -eq 1 ] || wine_abbruch "usage: $0 ORDNER"
unset DISPLAY WAYLAND_DISPLAY
wine_vorlage_anlegen "$1"
