#!/usr/bin/env bash
# The tutorial is done only by its goal: a process killed before the free phase's goal shows the tutorial
# again on the next start, and one killed right after the goal never shows it again.
# Usage: TutorialKill.sh BINARY WORK_DIR (the game itself, which starts a fresh record in the tutorial)
set -euo pipefail
binary=$1 work=$2
rm -rf "$work" && mkdir -p "$work"

# Plays the guided phase, then runs the given lines, dumps marker.json and idles until killed.
guided() {
    cat << 'SCRIPT'
wait_until screen tutorial 5
frames 30
throw
wait_until tutorial.point 1 5
wait_until tutorial.step HoldState 5
throw
wait_until tutorial.point 2 5
wait_until tutorial.step HoldState 5
throw
wait_until tutorial free 5
SCRIPT
}

# Runs `script` in `dir` until it writes marker.json, then kills the process with SIGKILL.
run_and_kill() {
    local dir=$1 script=$2
    (cd "$dir" && exec "$binary" --data-dir . --seed 1 --script "$script" > run.log 2>&1) &
    local pid=$!
    for _ in $(seq 600); do
        [[ -s "$dir/marker.json" ]] && break
        kill -0 "$pid" 2> /dev/null || { echo "the session ended before its marker"; cat "$dir/run.log"; exit 1; }
        sleep 0.1
    done
    [[ -s "$dir/marker.json" ]] || { echo "the session never reached its marker"; kill -9 "$pid"; exit 1; }
    kill -9 "$pid"
    wait "$pid" 2> /dev/null || true
}

# Killed in the free phase, before the goal: the next start is the tutorial again, from its first point.
mkdir -p "$work/before"
{ guided; printf 'frames 30\ndump marker.json\nseconds 3600\n'; } > "$work/before/session.txt"
run_and_kill "$work/before" session.txt
cat > "$work/before/restart.txt" << 'SCRIPT'
wait_until screen tutorial 5
expect value tutorial guided
expect value tutorial.point 0
expect value tutorial.hint 拖动瞄准
SCRIPT
(cd "$work/before" && "$binary" --data-dir . --seed 1 --script restart.txt > restart.log 2>&1) ||
    { echo "a kill before the goal did not bring the tutorial back"; cat "$work/before/restart.log"; exit 1; }

# Killed right after the goal, before the duel has loaded: the tutorial is done for good.
mkdir -p "$work/after"
{ guided; printf 'frames 60\nthrow\nwait_until tutorial done 4\ndump marker.json\nseconds 3600\n'; } > "$work/after/session.txt"
run_and_kill "$work/after" session.txt
"$binary" --data-dir "$work/after" --print-store > "$work/after/store.json"
grep -q '"show_tutorial": 0' "$work/after/store.json" || { echo "the goal was not stored:"; cat "$work/after/store.json"; exit 1; }
# The name was never asked, so the first duel's menu comes up under the name popup, on both starts.
cat > "$work/after/restart.txt" << 'SCRIPT'
wait_for Screens/MenuScreen/StartArea
wait_until screen name_popup 5
expect value tutorial -
expect value level 1
SCRIPT
for run in 1 2; do
    (cd "$work/after" && "$binary" --data-dir . --seed 1 --script restart.txt > "restart$run.log" 2>&1) ||
        { echo "the tutorial came back after its goal (start $run)"; cat "$work/after/restart$run.log"; exit 1; }
done
echo "the tutorial comes back after a kill before its goal and never after it"
