#!/usr/bin/env bash
# The tournament through the real binary, from a record brought to level 7 by the built-in player: every
# game won with the prize doubled; a lost game and a lost final skipped; and a process killed in the middle
# of the second game, which restarts into the same stage with nothing lost. Each run keeps its screenshots
# in its own folder under WORK_DIR.
# Usage: Tournament.sh BINARY WORK_DIR SCENARIO_DIR
set -euo pipefail
binary=$1 work=$2 scenarios=$3
rm -rf "$work" && mkdir -p "$work/level7"

# Seed 1 wins the first six levels: level 7 with 400 coins and 5 tickets.
"$binary" --data-dir "$work/level7" --autoplay --levels 6 --seed 1 > "$work/level7/autoplay.log" 2>&1
"$binary" --data-dir "$work/level7" --print-store > "$work/level7/store.json"
grep -q '"level_index": 6' "$work/level7/store.json" || { echo "not at level 7:"; cat "$work/level7/store.json"; exit 1; }

play() {  # NAME SEED: the scenario NAME on a copy of the level-7 record
    cp -r "$work/level7" "$work/$1"
    (cd "$work/$1" && "$binary" --data-dir . --seed "$2" --script "$scenarios/$1.txt" > run.log 2>&1) ||
        { echo "$1 failed:"; grep -v '^\[info\]' "$work/$1/run.log"; exit 1; }
}
play tournament_win 1
# The prize claimed is paid once: a start after it adds nothing.
"$binary" --data-dir "$work/tournament_win" --headless --frames 30 > /dev/null 2>&1
"$binary" --data-dir "$work/tournament_win" --print-store > "$work/tournament_win/store.json"
grep -q '"coins_amount": 3600' "$work/tournament_win/store.json" ||
    { echo "the prize was paid again:"; grep coins "$work/tournament_win/store.json"; exit 1; }
# Seed 4: the bot, left alone, scores its three balls in the games the player gives away.
play tournament_skips 4

cp -r "$work/level7" "$work/tournament_kill"
cd "$work/tournament_kill"
"$binary" --data-dir . --seed 1 --script "$scenarios/tournament_kill.txt" > run.log 2>&1 &
pid=$!
for _ in $(seq 600); do
    [[ -s midtournament.json ]] && break
    kill -0 "$pid" 2> /dev/null || { echo "the session ended before the second game"; cat run.log; exit 1; }
    sleep 0.1
done
[[ -s midtournament.json ]] || { echo "the session never reached the second game"; kill -9 "$pid"; exit 1; }
kill -9 "$pid"
wait "$pid" 2> /dev/null || true

"$binary" --data-dir . --print-store > store.json
for entry in '"tournament_game_index": 1' '"tournament_purchased": 1' '"coins_amount": 200' '"level_index": 6'; do
    grep -q "$entry" store.json || { echo "after the kill the record lacks $entry:"; cat store.json; exit 1; }
done
# Never written in this record: it reads as false.
! grep -q '"tournament_completed": 1' store.json || { echo "the killed game counts as lost"; exit 1; }

cat > restart.txt << 'SCRIPT'
clock -7200
wait_for Screens/MenuScreen/TournamentButton
expect value level 7
click Screens/MenuScreen/TournamentButton
wait_until screen tournament 10
expect Screens/InGameScreen/LevelText text Last 16
expect Screens/TournamentPopup/Card/Row0/RewardIcon visible true
expect Screens/TournamentPopup/Card/Row1/PlayerIcon visible true
expect Screens/TournamentPopup/Card/ContinueButton visible true
expect Screens/TournamentPopup/Card/BuyButton visible false
click Screens/TournamentPopup/Card/ContinueButton
throw_until goals.player 3 240
wait_until screen tournament 10
expect value coins 400
expect value store.tournament_game_index 2
SCRIPT
"$binary" --data-dir . --seed 1 --script restart.txt > restart.log 2>&1 ||
    { echo "the restart did not go on from the second game:"; grep -v '^\[info\]' restart.log; exit 1; }
echo "tournament won, skipped and resumed after SIGKILL"
