#!/usr/bin/env bash
# The game on a read-only mount, with a clean profile, a profile with a left-over log and no profile:
# each run plays the script, and every file stays byte for byte as it was. Needs root (to mount);
# elsewhere it is skipped (exit 77).
set -euo pipefail
bin=$1
leave_log=$2
script=$3
if [ "$(id -u)" != 0 ]; then
    echo "SKIPPED: mounting a read-only view needs root"
    exit 77
fi
dir=$(mktemp -d)
mounts=()
cleanup() {
    for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
    rm -rf "$dir"
}
trap cleanup EXIT

snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum; find . -printf '%p %y %s %m\n' | sort); }

for kind in clean log none; do
    src="$dir/$kind"
    mkdir -p "$src"
    case $kind in
        clean) "$bin" --headless --profile "$src/profile.db" --seconds 0.2 >/dev/null ;;
        log)
            "$bin" --headless --profile "$src/profile.db" --seconds 0.2 >/dev/null
            "$leave_log" "$src/profile.db"
            [ -s "$src/profile.db-wal" ] || { echo "FAILED: no left-over log was made"; exit 1; }
            ;;
        none) ;;
    esac
    before=$(snapshot "$src")
    view="$dir/$kind-view"
    mkdir -p "$view"
    if ! mount --bind "$src" "$view" 2>/dev/null || ! mount -o remount,bind,ro "$view" 2>/dev/null; then
        echo "SKIPPED: this system does not let the test mount"
        exit 77
    fi
    mounts+=("$view")
    echo "== $kind profile on a read-only mount"
    "$bin" --headless --profile "$view/profile.db" --script "$script"
    after=$(snapshot "$src")
    if [ "$before" != "$after" ]; then
        echo "FAILED: the $kind profile's files changed"
        diff <(echo "$before") <(echo "$after") || true
        exit 1
    fi
done
echo "read-only runs passed"
