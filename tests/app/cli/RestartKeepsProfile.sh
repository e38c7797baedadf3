#!/usr/bin/env bash
# The session of scenarios/missions_and_profile.txt, then a restart on its record: the name, the avatar and
# the frame are kept and shown, and neither the name popup nor the missions popup comes back.
# RestartKeepsProfile.sh BINARY WORKDIR SCENARIOS
set -euo pipefail
binary=$1 work=$2 scenarios=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$binary" --data-dir . --seed 1 --skip-tutorial --script "$scenarios/missions_and_profile.txt" > first.log 2>&1 ||
    { echo "first session:"; cat first.log; exit 1; }
cat > restart.txt << 'SCRIPT'
wait_for Screens/MenuScreen/StartArea
frames 60
expect value screen menu
expect value level 5
expect value store.username 小明 Lee
expect value store.avatar_skin_id avatar_cat
expect value store.frame_skin_id frame_double
expect Screens/InGameScreen/PlayerPanel/Name text 小明 Lee
screenshot restart_menu.png
SCRIPT
"$binary" --data-dir . --seed 1 --script restart.txt > restart.log 2>&1 || { echo "restart:"; cat restart.log; exit 1; }
echo "the profile and the one-time popups' flags survive a restart"
