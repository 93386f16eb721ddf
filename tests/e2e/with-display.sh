#!/usr/bin/env bash
# Runs a command on a virtual display of its own: Xvfb picks a free display number itself (-displayfd), so
# parallel tests never race for one. Usage: with-display.sh WxH COMMAND ARGS...
set -euo pipefail
size=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -noreset 5>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 30 number <"$fifo"
export DISPLAY=":$number"
"$@"
