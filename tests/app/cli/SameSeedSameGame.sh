#!/usr/bin/env bash
# A headless autoplayed session is the same game for the same seed and clock start however the machine
# schedules it: two runs in separate processes on all cores, and one squeezed onto a single core that a busy
# loop also wants. The printed results, the log and the stored record agree byte for byte, dates included,
# since a headless run's wall clock moves with the frames from its --clock start.
# Usage: SameSeedSameGame.sh BINARY WORK_DIR [LEVELS SEED]
set -euo pipefail
binary=$1 work=$2 levels=${3:-40} seed=${4:-2}
clock=2026-03-01T09:30:00
rm -rf "$work" && mkdir -p "$work/first" "$work/second" "$work/pinned"

play() {
    "$@" --headless --autoplay --levels "$levels" --seed "$seed" --clock "$clock" --data-dir . > results.txt 2> log.txt
    "$binary" --data-dir . --print-store > store.json
}

(cd "$work/first" && play "$binary")
(cd "$work/second" && play "$binary")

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
for run in second pinned; do
    # The log's order shows when remote configuration arrived, even where the results happen to agree.
    for file in results.txt log.txt store.json; do
        if ! cmp -s "$work/first/$file" "$work/$run/$file"; then
            echo "$file differs between the first and the $run run${pin[*]:+ (${pin[*]}, loaded)}:"
            diff "$work/first/$file" "$work/$run/$file" | head -20 || true
            status=1
        fi
    done
done
if ! grep -q "\"$clock\"\|\"${clock%%T*}T" "$work/first/store.json"; then
    echo "the stored dates do not start from --clock $clock:"
    grep -E '"[0-9]{4}-[0-9]{2}-[0-9]{2}T' "$work/first/store.json" || true
    status=1
fi
[[ $status -eq 0 ]] && echo "$levels levels, seed $seed, clock $clock: the same game three times"
exit $status
