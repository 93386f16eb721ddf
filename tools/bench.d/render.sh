#!/usr/bin/env bash
# Frame times at 1280x720 in a virtual display (Xvfb) with Mesa's software renderer (llvmpipe): the showcase
# at each graphics level, then at medium the proving ground, the garage and a city block with an airport
# apron built in code, each drawn the plain way (every renderer one by one) and as the game draws them,
# side by side. Fails when the showcase misses 60 frames a second at medium at the 95th percentile.
set -euo pipefail
build=${1:-build}
bin="$build/tools/render_bench"
if [ ! -x "$bin" ]; then
  echo "render bench: $bin is not built" >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
run() { xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --size 1280x720 "$@"; }
status=0
run --frames 600 --warmup 120 || status=1
# The game's scenes print their figures; their goal (p95 <= 16.7 ms) is reported, not enforced, since the
# shared machine's load moves them.
run --scene ProvingGround --level 1 --compare --frames 400 --warmup 120 || true
run --scene MainGarage --level 1 --compare --frames 300 --warmup 120 || true
run --scene RenderBenchCity --level 1 --compare --frames 600 --warmup 60 || true
exit $status
