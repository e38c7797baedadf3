#!/usr/bin/env bash
# A won level keeps its reward when the process is killed before the win screen pays: killed in the delay
# after the winning ball, or on the win screen, the next start pays the base reward, and only once.
# Usage: KillAfterWin.sh BINARY WORK_DIR
set -euo pipefail
binary=$1 work=$2
rm -rf "$work" && mkdir -p "$work"

# Runs SCRIPT until it blocks writing its dump into the pipe "hold", then kills it; the game stands still
# there, at the moment the script chose.
kill_at_hold() {
    local dir=$1 script=$2
    mkdir -p "$dir" && mkfifo "$dir/hold"
    printf '%s\n' "$script" > "$dir/session.txt"
    (cd "$dir" && exec "$binary" --data-dir . --seed 1 --script session.txt > run.log 2>&1) &
    local pid=$!
    for _ in $(seq 600); do
        [[ -s "$dir/marker.json" ]] && break
        kill -0 "$pid" 2> /dev/null || { echo "the session ended before the kill"; cat "$dir/run.log"; exit 1; }
        sleep 0.1
    done
    [[ -s "$dir/marker.json" ]] || { echo "the session never reached the kill"; kill -9 "$pid"; exit 1; }
    # The marker is closed before the next command opens the pipe, which waits for a reader that never comes.
    sleep 0.3
    kill -9 "$pid"
    wait "$pid" 2> /dev/null || true
}

check_case() {
    local name=$1 screen=$2 script=$3
    local dir="$work/$name"
    kill_at_hold "$dir" "$script"
    grep -q "\"screen\": \"$screen\"" "$dir/marker.json" || { echo "$name: not killed at the $screen screen:"; cat "$dir/marker.json"; exit 1; }
    "$binary" --data-dir "$dir" --print-store > "$dir/killed.json"
    for expected in '"level_index": 1' '"pending_level_reward": 50'; do
        grep -q "$expected" "$dir/killed.json" || { echo "$name: the killed record lacks $expected:"; cat "$dir/killed.json"; exit 1; }
    done
    # Two starts: the first pays the pending reward, the second finds nothing left to pay.
    for run in 1 2; do
        printf '%s\n' 'wait_for Screens/MenuScreen/StartArea' 'expect value level 2' 'expect value coins 150' \
            'expect value store.pending_level_reward 0' > "$dir/restart.txt"
        (cd "$dir" && "$binary" --data-dir . --seed 1 --script restart.txt > "restart$run.log" 2>&1) ||
            { echo "$name: start $run after the kill:"; cat "$dir/restart$run.log"; exit 1; }
    done
    echo "$name: the base reward was paid once on the next start"
}

start='wait_for Screens/MenuScreen/StartArea
click Screens/MenuScreen/StartArea
throw_until goals.player 3 240'
# In the delay the duel's HUD is still up, showing the winning marker.
check_case in_delay ingame "$start
dump marker.json
dump hold"
check_case on_win_screen win "$start
wait_until screen win 5
wait_for Screens/WinScreen/SkipButton 4
dump marker.json
dump hold"
