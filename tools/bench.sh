#!/usr/bin/env bash
# Runs every benchmark of the build; extra benchmark scripts in tools/bench.d/ run after them.
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/bench/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
for s in "$(dirname "$0")"/bench.d/*.sh; do
  [ -x "$s" ] || continue
  echo "== $(basename "$s")"
  "$s" "$build" || status=1
done
if [ -x "$build/tests/layers/layer_check" ]; then
  echo "== layers"
  "$build/tests/layers/layer_check" "$(dirname "$0")/../src/layers.txt" "$(dirname "$0")/.." "$build/subsystem-links.txt" || status=1
fi
exit $status
