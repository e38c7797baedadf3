#!/usr/bin/env bash
# `--check-assets` and a normal start agree, through the real binary, on broken copies of the assets:
#   the game data: both refuse, with the same line;
#   the service toolkit's data: the check reports it, and the game starts with the toolkit off and says so
#   in that same line, once.
# Usage: CheckAgreesWithStart.sh BINARY WORK_DIR ASSETS_DIR
set -euo pipefail
binary=$1 work=$2 assets=$3
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

# Copies the assets to $work/$name/assets and runs the check; sets $copy, $check_code and $line.
prepare_and_check() {
    copy="$work/$name/assets"
    mkdir -p "$work/$name"
    cp -r "$assets" "$copy"
    "$break_it"
    set +e
    check_out=$(timeout 60 "$binary" --check-assets --assets "$copy" 2>&1)
    check_code=$?
    set -e
    line=$check_out
    if [[ $check_code -eq 0 ]]; then fail "--check-assets passed: $check_out"; fi
    if [[ $(printf '%s\n' "$check_out" | wc -l) -ne 1 ]]; then fail "--check-assets printed more than one line: $check_out"; fi
    if [[ $line != "$expected"* ]]; then fail "--check-assets printed '$line', expected it to start with '$expected'"; fi
}

start() {
    set +e
    start_out=$(timeout 60 "$binary" --headless --frames 5 --seed 1 --assets "$copy" --data-dir "$work/$name/data" 2>&1)
    start_code=$?
    set -e
}

game_data_case() {
    name=$1 break_it=$2 expected=$3
    prepare_and_check
    start
    if [[ $start_code -eq 0 || $start_code -eq 124 ]]; then fail "the game did not refuse (exit $start_code): $start_out"; fi
    if ! printf '%s\n' "$start_out" | grep -qFx -e "$line" -e "swishfall: $line"; then
        fail "the start did not print the check's line '$line': $start_out"
    fi
    if [[ $start_out == *"Ran 5 frames"* ]]; then fail "the game ran: $start_out"; fi
}

toolkit_case() {
    name=$1 break_it=$2 expected=$3
    prepare_and_check
    if [[ $line != *"; the game runs with the service toolkit off"* ]]; then fail "the check's line does not say the toolkit is off: $line"; fi
    start
    if [[ $start_code -ne 0 ]]; then fail "the game did not start (exit $start_code): $start_out"; fi
    if [[ $start_out != *"Ran 5 frames headless"* ]]; then fail "the game did not run: $start_out"; fi
    if [[ $(printf '%s\n' "$start_out" | grep -cFx "[error] $line") -ne 1 ]]; then
        fail "the start did not log the check's line once: $start_out"
    fi
    if [[ $(printf '%s\n' "$start_out" | grep -c -e '^\[error\]' -e '^\[warning\]' -e 'SDK\.') -ne 1 ]]; then
        fail "the start said more than that one line: $start_out"
    fi
}

bad_range() { sed -i 's/"attackChance": 0.8/"attackChance": 1.5/' "$copy/levels.json"; }
nul_byte() { printf '\0garbage' >> "$copy/levels.json"; }
broken_playground() { printf '{' > "$copy/playgrounds/gym.json"; }
fifo_offers() { rm "$copy/offers.json" && mkfifo "$copy/offers.json"; }
directory_playground() { rm "$copy/playgrounds/yard.json" && mkdir "$copy/playgrounds/yard.json"; }
oversized_levels() { truncate -s 5M "$copy/levels.json"; }

game_data_case "value out of range" bad_range "levels.json: levels[15].bot.attackChance: 1.5 is out of range"
game_data_case "NUL byte" nul_byte "levels.json: malformed JSON: a NUL byte at line"
game_data_case "broken playground" broken_playground "playgrounds/gym.json: malformed JSON"
game_data_case "fifo data file" fifo_offers "offers.json: is a fifo, not a data file"
game_data_case "directory playground" directory_playground "playgrounds/yard.json: is a directory, not a data file"
game_data_case "oversized data file" oversized_levels "levels.json: 5242880 bytes, larger than the limit of 4194304 bytes"

keys_lacking() {
    printf '{"keys": [{"_keyName": "MAX_SdkKey", "_key": "k"}]}' > "$work/$name/plain.json"
    "$binary" keys encrypt --in "$work/$name/plain.json" --out "$copy/sdk/sdk_keys.txt" > /dev/null
}
settings_field() {
    printf '{"textKeys": "sdk_keys.txt", "adsSettings": {"minLevelToShowAd": -1}}' > "$copy/sdk/SdkKeySettings.json"
}
keys_garbage() { printf 'not base64 at all' > "$copy/sdk/sdk_keys.txt"; }

toolkit_case "key list lacking keys" keys_lacking "sdk/sdk_keys.txt: the SDK key list lacks MAX_InterKey"
toolkit_case "bad settings field" settings_field "sdk/SdkKeySettings.json: adsSettings.minLevelToShowAd: -1 is out of range"
toolkit_case "key list not decryptable" keys_garbage "sdk/sdk_keys.txt: the SDK key list cannot be decrypted"

if [[ $failures -ne 0 ]]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "check and start agree on every case"
