#!/usr/bin/env bash
# `make run`: opens the game in a window, or says how to run it where there is no display.
set -u
bin=$1
shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
for a in "$@"; do
  if [ "$a" = "--headless" ]; then exec "$bin" "$@"; fi
done
echo "No display found: run 'xvfb-run -a $bin' to use a virtual one, or '$bin --headless --seconds 6' to run without a window."
exec "$bin" --headless --seconds 6 "$@"
