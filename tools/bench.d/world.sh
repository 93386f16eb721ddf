#!/usr/bin/env bash
# The open world in a window (Xvfb, Mesa's software renderer, 1280x720, medium graphics): the game's own
# frame figures and the process's peak resident memory (goal: 600 MB or less).
set -euo pipefail
build=${1:-build}
bin="$build/driftgarage"
if [ ! -x "$bin" ]; then
  echo "world bench: $bin is not built" >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
log="$profile/time.log"
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v -o "$log" \
  "$bin" --profile "$profile/p.db" --scene Freeroam --seconds 8 --size 1280x720 --bench
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
echo "Freeroam peak resident memory: $((peak / 1024)) MB (goal <= 600 MB)"
[ "$((peak / 1024))" -le 600 ]
