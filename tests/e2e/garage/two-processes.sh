#!/usr/bin/env bash
# A purchase made in one process is there in the next one.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'scene MainGarage\npref set int Cash 25000\ncall MainGarageManager.OpenCars\ncall MainGarageManager.NextCar\ntap BuyCarButton\ntap ConfirmYes\nexpect pref int Cash == 13000\n' > "$dir/buy.script"
printf 'scene MainGarage\nexpect pref int Cash == 13000\nexpect pref int 020 == 1\nexpect pref string CurrentCarID == "020"\nexpect pref string 020CurrentRimID == "020"\nexpect widget CarName text == "SEDAN"\n' > "$dir/check.script"
"$bin" --headless --profile "$dir/profile.db" --script "$dir/buy.script"
"$bin" --headless --profile "$dir/profile.db" --script "$dir/check.script"
