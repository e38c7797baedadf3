#!/usr/bin/env bash
# A process killed in the middle of a level loses nothing it had stored: run the same seeded session
# twice, once to a clean quit and once killed with SIGKILL while the level goes on, and compare records.
# Usage: KillMidLevel.sh BINARY WORK_DIR SCENARIO_DIR
set -euo pipefail
binary=$1 work=$2 scenarios=$3
rm -rf "$work" && mkdir -p "$work/clean" "$work/killed"

# Counters the idling level still moves after the marker (the bot may even end the duel, which adds its play
# time), and times read from the wall clock.
comparable() { grep -v -E '"missions_[a-z_]*(count|playtime_in_seconds)"|date|_time"|playedTime' "$1"; }

sed 's/^seconds 3600$/quit/' "$scenarios/kill_midlevel.txt" > "$work/clean/session.txt"
(cd "$work/clean" && "$binary" --data-dir . --seed 1 --script session.txt > run.log 2>&1)
"$binary" --data-dir "$work/clean" --print-store > "$work/clean/store.json"

cd "$work/killed"
"$binary" --data-dir . --seed 1 --script "$scenarios/kill_midlevel.txt" > run.log 2>&1 &
pid=$!
for _ in $(seq 600); do
    [[ -s midlevel.json ]] && break
    kill -0 "$pid" 2> /dev/null || { echo "the session ended before the middle of level 2"; cat run.log; exit 1; }
    sleep 0.1
done
[[ -s midlevel.json ]] || { echo "the session never reached the middle of level 2"; kill -9 "$pid"; exit 1; }
sleep 0.3
kill -9 "$pid"
wait "$pid" 2> /dev/null || true

"$binary" --data-dir . --print-store > store.json
if ! diff <(comparable "$work/clean/store.json") <(comparable store.json); then
    echo "the killed session's record differs from the clean one's"
    exit 1
fi
grep -q '"coins_amount": 150' store.json || { echo "coins lost:"; cat store.json; exit 1; }
grep -q '"level_index": 1' store.json || { echo "level lost:"; cat store.json; exit 1; }

# And the game goes on from there.
cat > restart.txt << 'SCRIPT'
wait_for Screens/MenuScreen/StartArea
expect value level 2
expect value coins 150
expect value tickets 1
click Screens/MenuScreen/StartArea
expect value running true
SCRIPT
"$binary" --data-dir . --seed 1 --script restart.txt
echo "record intact after SIGKILL in the middle of level 2"
