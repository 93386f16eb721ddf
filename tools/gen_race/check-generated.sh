#!/usr/bin/env bash
# The committed race circuit is what the generator writes: regenerate it into a scratch folder and compare.
set -euo pipefail
python=$1
gen=$2
assets=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$gen" "$out" > /dev/null
status=0
while IFS= read -r -d '' f; do
  rel=${f#"$out"/}
  if ! cmp -s "$f" "$assets/$rel"; then
    echo "differs from the generator's output: assets/$rel"
    status=1
  fi
done < <(find "$out" -type f -print0)
exit $status
