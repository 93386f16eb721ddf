#!/usr/bin/env bash
# The committed event content is what the generator writes: regenerate it into a scratch folder and compare
# every file it wrote with the resource folder's copy.
set -euo pipefail
python=$1
repo=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$repo/tools/gen_events/gen_events.py" "$out"
status=0
count=0
while IFS= read -r -d '' f; do
  rel=${f#"$out"/}
  count=$((count + 1))
  if ! cmp -s "$f" "$repo/assets/$rel"; then
    echo "differs from the generator's output: assets/$rel"
    status=1
  fi
done < <(find "$out" -type f -print0)
if [ "$count" -eq 0 ]; then
  echo "the generator wrote nothing"
  exit 1
fi
exit $status
