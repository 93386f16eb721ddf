#!/usr/bin/env bash
# Frame times of the showcase scene at 1280x720 in a virtual display (Xvfb) with Mesa's software renderer
# (llvmpipe), at each graphics level: the 50th, 95th and 99th percentiles. Fails when the medium level
# misses 60 frames a second at the 95th percentile.
set -euo pipefail
build=${1:-build}
bin="$build/tools/render_bench"
if [ ! -x "$bin" ]; then
  echo "render bench: $bin is not built" >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
exec xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --size 1280x720 --frames 600 --warmup 120
