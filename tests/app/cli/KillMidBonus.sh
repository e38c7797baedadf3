#!/usr/bin/env bash
# A process killed in the middle of the bonus level keeps every coin the gallery already paid, and the next
# start plays on the ladder at the next level, not a half-finished bonus level.
# Usage: KillMidBonus.sh BINARY WORK_DIR SCENARIO_DIR
set -euo pipefail
binary=$1 work=$2 scenarios=$3
rm -rf "$work" && mkdir -p "$work"
cd "$work"
# The script blocks writing its second dump into this pipe, which nothing reads: the game waits there.
mkfifo hold

"$binary" --data-dir . --seed 1 --script "$scenarios/kill_midbonus.txt" > run.log 2>&1 &
pid=$!
for _ in $(seq 600); do
    [[ -s midbonus.json ]] && break
    kill -0 "$pid" 2> /dev/null || { echo "the session ended before the bonus level"; cat run.log; exit 1; }
    sleep 0.1
done
[[ -s midbonus.json ]] || { echo "the session never reached the bonus level"; kill -9 "$pid"; exit 1; }
# The marker is closed before the next command opens the pipe.
sleep 0.3
kill -9 "$pid"
wait "$pid" 2> /dev/null || true

grep -q '"state": "BonusLevelState"' midbonus.json || { echo "not killed in the bonus level:"; cat midbonus.json; exit 1; }
coins=$(sed -n 's/.*"coins": \([0-9]*\),.*/\1/p' midbonus.json | head -1)
[[ -n "$coins" ]] || { echo "the marker has no coins:"; cat midbonus.json; exit 1; }
"$binary" --data-dir . --print-store > store.json
for expected in "\"coins_amount\": $coins" '"level_index": 4' '"missions_bonus_level_plays_count": 0'; do
    grep -q "$expected" store.json || { echo "the killed record lacks $expected:"; cat store.json; exit 1; }
done

cat > restart.txt << SCRIPT
wait_for Screens/MenuScreen/StartArea
expect value level 5
expect value coins $coins
# Killed before level 5's menu ever showed, so its missions popup is still due; declined here.
expect value screen missions_unlocked
click Screens/MissionsUnlockedPopup/Card/CloseButton
expect value screen menu
expect value store.missions_bonus_level_plays_count 0
click Screens/MenuScreen/StartArea
expect value running true
SCRIPT
"$binary" --data-dir . --seed 1 --script restart.txt > restart.log 2>&1 || { echo "the restart:"; cat restart.log; exit 1; }
echo "killed in the bonus level with $coins coins: kept, and level 5 plays on"
