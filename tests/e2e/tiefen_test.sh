#!/usr/bin/env bash
# The board's picture on X screens 16, 24 and 30 bits deep, whose backing stores the view
# writes in their own pixel formats: the window tests of TiefenTest.cpp under Xvfb at that depth.
# Usage: tiefen_test.sh TIEFEN_TESTS TIEFE
source "$(dirname "$0")/x11.sh"

tests=$1
tiefe=$2
# Large enough that a window filling it is written past the caches at every depth.
x11_server_starten --bildschirm "2048x1536x$tiefe"
ZEICHENPULT_TIEFE=$tiefe QT_QPA_PLATFORM=xcb "$tests"
