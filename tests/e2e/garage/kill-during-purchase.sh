#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it buys a car and engine steps, then checks with a
# new process that every charge landed with what it bought: cash = 100000 - 12000 x (car owned) - the
# engine steps' prices (500 x n(n+1)/2 for n steps of a level-1 car), and an owned car has its stock
# choices.
set -euo pipefail
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
runs=${2:-30}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
setup() {
  rm -f "$dir"/profile.db*
  printf 'scene MainGarage\npref set int Cash 100000\n' > "$dir/setup.script"
  "$bin" --headless --profile "$dir/profile.db" --script "$dir/setup.script" > /dev/null
}
# How long the whole loop takes here, so that the kills spread over all of it.
setup
start=$(date +%s%N)
"$bin" --headless --profile "$dir/profile.db" --script "$here/buy_loop.script" > /dev/null 2>&1
span=$((($(date +%s%N) - start) / 1000000 + 20))
fail=0
for ((i = 0; i < runs; i++)); do
  setup
  "$bin" --headless --profile "$dir/profile.db" --script "$here/buy_loop.script" > /dev/null 2>&1 &
  pid=$!
  # Anywhere from the start to a little past the end of the loop.
  ms=$((RANDOM % span))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  out=$("$bin" --headless --profile "$dir/profile.db" --script "$here/print_profile.script" 2> /dev/null)
  value() { echo "$out" | awk -v k="$1" '$1 == k && $2 == "=" {print $3}'; }
  cash=$(value Cash)
  owned=$(value 020)
  level=$(value 010CurrentEngineLevel)
  rim=$(value 020CurrentRimID)
  expected=$((100000 - 12000 * ${owned:-0} - 250 * level * (level + 1)))
  [ -n "${DG_VERBOSE:-}" ] && echo "run $i: owned ${owned:-0}, engine level $level, cash $cash"
  if [ "$cash" != "$expected" ]; then
    echo "run $i: cash $cash, car owned ${owned:-0}, engine level $level: expected cash $expected"
    fail=1
  fi
  if [ "${owned:-0}" = "1" ] && [ "$rim" != "020" ]; then
    echo "run $i: car 020 owned without its stock choices (rim '$rim')"
    fail=1
  fi
done
[ $fail = 0 ] && echo "kill test: $runs runs, every charge landed with what it bought"
exit $fail
