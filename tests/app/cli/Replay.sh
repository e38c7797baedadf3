#!/usr/bin/env bash
# Recorded sessions replay to the same end: scripted scenarios (throws and goals; the store, its popups and
# adverts; keys and the window's focus), autoplayed duels on a fresh record and one that continues a record
# already played. They are recorded here, on the data files of this build, rather than kept. Then the
# refusals: an input changed by hand diverges and says between which frames, other game data and a newer
# format are refused before anything plays, and a damaged file names its line.
# BINARY starts on the ladder; PLAIN is the game itself, since a replay takes its options from the file.
# Usage: Replay.sh BINARY PLAIN WORK_DIR SCENARIO_DIR ASSETS_DIR
set -euo pipefail
binary=$1 plain=$2 work=$3 scenarios=$4 assets=$5
rm -rf "$work" && mkdir -p "$work"
cd "$work"
status=0

fail() {
    echo "$*"
    status=1
}

# replay NAME EXPECTED_CODE [ARGS...]: the replay's code and its last line are checked.
replay() {
    local name=$1 code=$2
    shift 2
    local got=0
    "$plain" --headless --replay "$name.replay" "$@" > "$name.out" 2> "$name.err" || got=$?
    if [[ $got -ne $code ]]; then
        fail "$name: the replay exited $got, not $code:"
        grep -v '^\[info\]' "$name.err" | tail -5
    fi
}

record() {  # NAME ARGS...: a session recorded in its own fresh data folder
    local name=$1
    shift
    mkdir -p "$name"
    if ! (cd "$name" && "$binary" --data-dir . "$@" --record "../$name.replay" > run.log 2>&1); then
        fail "$name: the recorded session failed:"
        grep -v '^\[info\]' "$name/run.log" | tail -5
    fi
    "$binary" --data-dir "$name" --print-store > "$name/store.json"
}

record first_win --seed 1 --script "$scenarios/first_win.txt"
record skins_shop --seed 1 --script "$scenarios/skins_shop.txt"
record keyboard_focus --seed 1 --script "$scenarios/keyboard_focus.txt"
record background_pause --seed 1 --script "$scenarios/background_pause.txt"
record autoplay --autoplay --levels 2 --seed 5
# A session that starts from a record already played: the record it found travels in the file.
cp -r autoplay continued && rm -f continued/store.json
(cd continued && "$binary" --data-dir . --seed 2 --autoplay --levels 1 --record ../continued.replay > run.log 2>&1) ||
    fail "continued: the recorded session failed"
grep -q '^stored int "level_index" ' continued.replay || fail "continued: the record it started from is not in the file"

for name in first_win skins_shop keyboard_focus background_pause autoplay continued; do
    # The replay plays on a copy of the record in memory and leaves the player's record alone.
    before=$("$binary" --data-dir "$name" --print-store)
    replay "$name" 0 --data-dir "$name.stand-ins"
    grep -qE "^replay matched: [0-9]+ frames$" "$name.out" || fail "$name: no match reported: $(cat "$name.out")"
    [[ $("$binary" --data-dir "$name" --print-store) == "$before" ]] || fail "$name: the replay changed the record"
    [[ ! -e "$name.stand-ins/record.sqlite" ]] || fail "$name: the replay made a record"
    # The end it checked is the stored record the session left.
    grep -q "end .* record \"[0-9a-f]\{64\}\"" "$name.replay" || fail "$name: the end line holds no record digest"
done

# One throw aimed elsewhere: the game goes another way, and the replay says between which frames.
throw=$(grep -m1 -n '^[0-9]* move ' first_win.replay)
line=${throw%%:*}
frame=$(cut -d' ' -f1 <<< "${throw#*:}")
sed "${line}s/move .*/move 120 500/" first_win.replay > tampered.replay
replay tampered 3
grep -qE "diverged between frames [0-9]+ and [0-9]+: at frame [0-9]+ .*(was|differ)" tampered.err ||
    fail "tampered: the divergence does not name its frames: $(grep -v '^\[info\]' tampered.err)"
last=$(grep -oE 'between frames [0-9]+ and [0-9]+' tampered.err | grep -oE '[0-9]+$')
[[ -n $last && $last -ge $frame ]] || fail "tampered: diverged at frame $last, before the changed input at $frame"

# Other game data: refused before anything plays, naming both checksums.
cp -r "$assets" changed-assets
echo " " >> changed-assets/game_config.json
cp first_win.replay changed.replay
replay changed 4 --assets changed-assets
grep -qE "changed.replay was recorded on other game data \(sha256:[0-9a-f]{64}\); the data files in .*changed-assets are sha256:[0-9a-f]{64}" changed.err ||
    fail "changed: $(cat changed.err)"

# A newer format, a file cut short and a line damaged by hand.
sed '1s/.*/swishfall-replay 2/' first_win.replay > newer.replay
replay newer 4
grep -q "newer.replay:1: written in format version 2 by a newer game" newer.err || fail "newer: $(cat newer.err)"
head -n -1 first_win.replay > cut.replay
replay cut 4
grep -q "cut.replay:[0-9]*: the file ends without its end line, so the recording was cut short" cut.err ||
    fail "cut: $(cat cut.err)"
sed "${line}s/move .*/move 99999999999 500/" first_win.replay > damaged.replay
replay damaged 4
grep -q "damaged.replay:$line: expected a pointer x (a number from -1000000 to 1000000), got '99999999999'" damaged.err ||
    fail "damaged: $(cat damaged.err)"

[[ $status -eq 0 ]] && echo "recorded sessions replay to the same end; changed, other-data, newer and damaged files are told apart"
exit $status
