#!/usr/bin/env bash
# Runs a picture script in a window of the given size, on a profile of its own; the pictures land in a folder
# named after the size, under the current directory.
set -euo pipefail
bin=$1
script=$2
size=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "pictures-$size"
cd "pictures-$size"
"$bin" --size "$size" --profile "$dir/profile.db" --script "$script"
