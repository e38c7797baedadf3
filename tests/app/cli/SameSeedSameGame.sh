#!/usr/bin/env bash
# A headless autoplayed session is the same game for the same seed however the machine schedules it: one
# run on all cores, one squeezed onto a single core that a busy loop also wants, results byte for byte.
# Usage: SameSeedSameGame.sh BINARY WORK_DIR [LEVELS SEED]
set -euo pipefail
binary=$1 work=$2 levels=${3:-20} seed=${4:-1}
rm -rf "$work" && mkdir -p "$work/free" "$work/pinned"

# Dates come from the wall clock, which headless runs still read.
comparable() { grep -v -E '"[0-9]{4}-[0-9]{2}-[0-9]{2}T' "$1"; }
undated() { sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]+/DATE/g' "$1"; }
play() {
    "$@" --headless --autoplay --levels "$levels" --seed "$seed" --data-dir . > results.txt 2> log.txt
    "$binary" --data-dir . --print-store > store.json
}

(cd "$work/free" && play "$binary")

pin=()
if command -v taskset > /dev/null && taskset -c 0 true 2> /dev/null; then
    pin=(taskset -c 0)
    taskset -c 0 bash -c 'while :; do :; done' &
else
    bash -c 'while :; do :; done' &
fi
load=$!
trap 'kill "$load" 2> /dev/null || true' EXIT
(cd "$work/pinned" && play "${pin[@]}" "$binary")
kill "$load" 2> /dev/null || true

status=0
if ! cmp -s "$work/free/results.txt" "$work/pinned/results.txt"; then
    echo "the results differ between the free and the ${pin[*]:-loaded} run:"
    diff "$work/free/results.txt" "$work/pinned/results.txt" || true
    status=1
fi
# The log's order shows when remote configuration arrived, even where the results happen to agree.
if ! diff <(undated "$work/free/log.txt") <(undated "$work/pinned/log.txt"); then
    echo "the logs differ"
    status=1
fi
if ! diff <(comparable "$work/free/store.json") <(comparable "$work/pinned/store.json"); then
    echo "the stored records differ"
    status=1
fi
[[ $status -eq 0 ]] && echo "$levels levels, seed $seed: the same game twice"
exit $status
