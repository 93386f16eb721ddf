#!/usr/bin/env bash
# Runs every libFuzzer target of a DG_FUZZ build for a set time, a few at once, each on a working corpus
# seeded from the real assets and scripts. Usage: tools/fuzz.sh BUILD_DIR [SECONDS] [PARALLEL]
# Findings (crash-*, leak-*, timeout-*, oom-*) land in BUILD_DIR/fuzz/<target>/; the run fails if any.
set -euo pipefail
build="${1:?usage: tools/fuzz.sh BUILD_DIR [SECONDS] [PARALLEL]}"
seconds="${2:-60}"
parallel="${3:-3}"
list="$build/fuzz-targets.txt"
[ -f "$list" ] || { echo "no $list: configure with -DDG_FUZZ=ON first" >&2; exit 2; }

run_one() {
    local name="$1" ext="$2" folders="$3"
    local work="$build/fuzz/$name" exe
    exe="$(cd "$build" && pwd)/fuzz_$name"
    [ -x "$exe" ] || { echo "fuzz_$name: not built ($exe)"; return 1; }
    mkdir -p "$work/corpus" "$work/seeds"
    # Seeds are copied under short names: libFuzzer reads every file of a folder, whatever it is.
    local i=0
    IFS=',' read -ra dirs <<<"$folders"
    for d in "${dirs[@]}"; do
        [ -e "$d" ] || continue
        while IFS= read -r -d '' f; do
            if [ -n "$ext" ]; then
                case ",$ext," in *",.${f##*.},"*) ;; *) continue ;; esac
            fi
            cp "$f" "$work/seeds/$i"
            i=$((i + 1))
        done < <(find "$d" -type f -print0)
    done
    (cd "$work" && "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 corpus seeds >"log.txt" 2>&1) || true
    if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* >/dev/null 2>&1; then
        echo "fuzz_$name: FOUND A PROBLEM, see $work/log.txt"
        return 1
    fi
    echo "fuzz_$name: clean after ${seconds}s ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log.txt" | grep -o '[0-9]*$' || echo '?') runs)"
}

status=0
pids=()
while IFS='|' read -r name ext folders; do
    [ -n "$name" ] || continue
    run_one "$name" "$ext" "$folders" &
    pids+=($!)
    if [ "${#pids[@]}" -ge "$parallel" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done <"$list"
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
