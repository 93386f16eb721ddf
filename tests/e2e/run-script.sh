#!/usr/bin/env bash
# Runs one script through the game, headless, on a profile of its own.
set -euo pipefail
bin=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Journeys pause without waiting out a video; a script that wants them says "ads desktop".
"$bin" --headless --ads null --profile "$dir/profile.db" --script "$script"
