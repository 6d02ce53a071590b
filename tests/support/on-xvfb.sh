#!/bin/sh
# on-xvfb.sh WxH PROGRAM [ARGS...]: runs PROGRAM on a virtual X server of its own and exits with
# PROGRAM's status. The server takes the first free display number itself and names it once it
# accepts clients, so test runs side by side never race for one number.
screen=$1
shift
dir=$(mktemp -d) || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT HUP
read -r number <"$dir/display"
if [ -z "$number" ]; then
    echo "on-xvfb.sh: Xvfb failed to start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
