#!/usr/bin/env bash
# The board's picture on X screens 16, 24 and 30 bits deep, whose backing stores the view
# writes in their own pixel formats: the window tests of TiefenTest.cpp under Xvfb at that depth.
# Usage: tiefen_test.sh TIEFEN_TESTS TIEFE
source "$(dirname "$0")/x11.sh"

tests=$1
tiefe=$2
x11_server_starten --bildschirm "1280x1024x$tiefe"
ZEICHENPULT_TIEFE=$tiefe QT_QPA_PLATFORM=xcb "$tests"
