#!/usr/bin/env bash
# What the skins shop sold and dressed survives the process: one session buys and chooses
# (skins_shop.txt), a second start on the same record finds it owned and worn.
# Usage: SkinsShopRestart.sh BINARY WORK_DIR SCENARIOS_DIR
set -euo pipefail
binary=$1 work=$2 scenarios=$3
rm -rf "$work" && mkdir -p "$work"
cd "$work"
"$binary" --data-dir . --seed 3 --script "$scenarios/skins_shop.txt" > first.log 2>&1 ||
    { echo "the shopping session failed:"; tail -20 first.log; exit 1; }
"$binary" --data-dir . --seed 3 --script "$scenarios/skins_shop_after_restart.txt" > second.log 2>&1 ||
    { echo "the session after the restart failed:"; tail -20 second.log; exit 1; }
echo "the bought and chosen skins survived the restart"
