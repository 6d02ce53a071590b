#!/bin/sh
# Runs a program with a window manager (openbox) on the display that xvfb-run made for it: the
# window manager starts first and ends with the program; the program waits until it manages.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
