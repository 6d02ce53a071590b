#!/bin/sh
# with-wm.sh PROGRAM [ARGS...]: runs PROGRAM on the display in $DISPLAY under the openbox
# window manager, once it manages the screen, and exits with PROGRAM's status. Windows then
# get and give back the activation as on a desktop.
if [ -n "${VL_WM_STATUS:-}" ]; then
    # Started by openbox: the program in the caller's folder, then openbox ends.
    cd "$VL_WM_FOLDER" || exit 1
    "$@"
    echo $? >"$VL_WM_STATUS"
    openbox --exit
    exit 0
fi
VL_WM_STATUS=$(mktemp) || exit 1
VL_WM_FOLDER=$(pwd)
export VL_WM_STATUS VL_WM_FOLDER
# openbox splits its start-up command as a shell would: every word quoted.
command="'$(readlink -f "$0")'"
for word in "$@"; do
    command="$command '$(printf '%s' "$word" | sed "s/'/'\\\\''/g")'"
done
openbox --sm-disable --startup "$command"
status=$(cat "$VL_WM_STATUS")
rm -f "$VL_WM_STATUS"
exit "${status:-1}"
