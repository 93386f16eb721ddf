#!/usr/bin/env bash
# The committed files are what a generator writes: run it into a scratch folder and compare every file it
# wrote with the resource folder's copy. A file edited by hand, or tables changed without running the
# generator, fails here.
#   check-generated.sh ASSETS_DIR GENERATOR [ARGS...]   (the scratch folder is passed after ARGS)
set -euo pipefail
assets=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$@" "$out" > /dev/null
status=0
while IFS= read -r -d '' f; do
  rel=${f#"$out"/}
  if ! cmp -s "$f" "$assets/$rel"; then
    echo "differs from the generator's output: assets/$rel"
    status=1
  fi
done < <(find "$out" -type f -print0)
exit $status
