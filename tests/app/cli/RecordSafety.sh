#!/usr/bin/env bash
# The record through the real binary: files at its name that are not a record, a damaged write-ahead log,
# an empty --data-dir and a full disk. Each case shows the refusal or the message and compares file bytes
# to show that nothing stored was lost or rewritten.
# Usage: RecordSafety.sh BINARY WORK_DIR SCENARIO_DIR
set -euo pipefail
binary=$(realpath "$1") work=$2 scenarios=$(realpath "$3")
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
cd "$work"
fail() {
    echo "FAIL: $*"
    exit 1
}
# Runs the binary, keeping its exit code in $code and everything it printed in $out.
run() {
    set +e
    out=$("$binary" "$@" 2>&1)
    code=$?
    set -e
}
flip_byte() { # FILE OFFSET
    local byte
    byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
    printf "\\$(printf '%03o' $((byte ^ 255)))" | dd of="$1" bs=1 seek="$2" count=1 conv=notrunc status=none
}

mkdir good
run --data-dir good --headless --frames 60
[[ $code -eq 0 && -s good/record.sqlite ]] || fail "no first record: $out"

# --- Files that are not a record: refused by --print-store and by a game run, kept byte for byte. -------
for case in size_0 size_1 size_2 header_flipped; do
    mkdir "$case"
    case $case in
        size_0) : > "$case/record.sqlite" ;;
        size_1) printf 'S' > "$case/record.sqlite" ;;
        size_2) printf 'SQ' > "$case/record.sqlite" ;;
        header_flipped)
            cp good/record.sqlite "$case/"
            flip_byte "$case/record.sqlite" 0
            ;;
    esac
    cp "$case/record.sqlite" "$case.orig"
    for mode in --print-store --headless; do
        run --data-dir "$case" $mode --frames 5
        [[ $code -eq 1 ]] || fail "$case $mode: exit code $code, expected 1: $out"
        grep -q "Cannot open the store \"$work/$case/record.sqlite\": it is not a database" <<< "$out" ||
            fail "$case $mode: no refusal naming the file: $out"
        grep -q "left as it is" <<< "$out" || fail "$case $mode: does not say the file is kept: $out"
        cmp -s "$case.orig" "$case/record.sqlite" || fail "$case $mode: the file was changed"
        [[ $(ls -A "$case") == record.sqlite ]] || fail "$case $mode: files were made beside it: $(ls -A "$case")"
    done
    echo "$case: refused and kept"
done

# --- A damaged write-ahead log: copied aside and reported in one line before anything is written. -----
mkdir wal
(cd wal && exec "$binary" --data-dir . --seed 1 --script "$scenarios/kill_midlevel.txt" > run.log 2>&1) &
pid=$!
for _ in $(seq 600); do
    [[ -s wal/midlevel.json ]] && break
    kill -0 "$pid" 2> /dev/null || fail "the session ended before the middle of level 2: $(cat wal/run.log)"
    sleep 0.1
done
[[ -s wal/midlevel.json ]] || { kill -9 "$pid"; fail "the session never reached the middle of level 2"; }
sleep 0.3
kill -9 "$pid"
wait "$pid" 2> /dev/null || true
[[ -s wal/record.sqlite-wal ]] || fail "the killed session left no log"
cp -r wal wal_sound
run --data-dir wal_sound --print-store
[[ $code -eq 0 ]] || fail "the sound log: $out"
grep -q '"level_index": 1' <<< "$out" || fail "the sound log lacks the level: $out"
grep -q "damaged" <<< "$out" && fail "a sound log was reported: $out"

flip_byte wal/record.sqlite-wal 0
cp wal/record.sqlite-wal wal.damaged
cp wal/record.sqlite wal.record
run --data-dir wal --print-store
[[ $code -eq 0 ]] || fail "the damaged log: exit code $code: $out"
[[ $(grep -c "write-ahead log" <<< "$out") -eq 1 ]] || fail "not one line about the log: $out"
grep -q "The write-ahead log \"$work/wal/record.sqlite-wal\" of the record is damaged: its header has no log magic number" \
    <<< "$out" || fail "the line does not name the log and the damage: $out"
copies=(wal/record.sqlite-wal.damaged-*)
[[ ${#copies[@]} -eq 1 && -f ${copies[0]} ]] || fail "no copy of the damaged log"
grep -qF "kept as \"$work/${copies[0]}\"" <<< "$out" || fail "the line does not name the copy: $out"
cmp -s wal.damaged "${copies[0]}" || fail "the copy differs from the damaged log"
cmp -s wal.record wal/record.sqlite || fail "the record was rewritten by --print-store"
run --data-dir wal --headless --frames 30
[[ $code -eq 0 ]] || fail "the game does not go on after a damaged log: $out"
grep -q "damaged" <<< "$out" && fail "the damaged log was reported again: $out"
cmp -s wal.damaged "${copies[0]}" || fail "the copy changed while the game went on"
echo "wal_flipped: copied aside and reported once"

# --- An empty --data-dir never falls back to the record in the home directory. -------------------------
mkdir home
for spelling in separate joined; do
    set +e
    if [[ $spelling == joined ]]; then
        out=$(HOME="$work/home" XDG_DATA_HOME="" "$binary" --data-dir= --headless --frames 5 2>&1)
    else
        out=$(HOME="$work/home" XDG_DATA_HOME="" "$binary" --data-dir "" --headless --frames 5 2>&1)
    fi
    code=$?
    set -e
    [[ $code -ne 0 ]] || fail "an empty --data-dir ($spelling) was accepted: $out"
    grep -q -- "--data-dir: an empty folder name is not a folder" <<< "$out" || fail "no clear message: $out"
    [[ -z $(ls -A home) ]] || fail "an empty --data-dir ($spelling) made files in the home directory: $(find home)"
done
echo "empty_data_dir: refused"

# --- A full disk: the notice, one line per key, a failing exit code, nothing stored lost. --------------
# The notice shows at the first write that fails and not again for a while, and a won level's writes may
# come soon after one made mid-level (a hit on the bot), so the first write is made at the menu, where the
# notice is looked for; the level that follows is won all the same, and none of its writes is kept.
cat > diskfull.txt << 'SCRIPT'
wait_for Screens/MenuScreen/StartArea
click Screens/InGameScreen/SettingsPanel/ToggleButton
frames 10
click Screens/InGameScreen/SettingsPanel/VibroButton
frames 20
expect Notice/Card visible true
click Screens/InGameScreen/SettingsPanel/ToggleButton
frames 10
click Screens/MenuScreen/StartArea
expect value running true
throw_until goals.player 3 240
frames 20
SCRIPT
mkdir full
if unshare -m --propagation private true 2> /dev/null; then
    # A small tmpfs in a mount namespace of its own, so nothing outside sees it.
    unshare -m --propagation private bash -euo pipefail -c '
        mount -t tmpfs -o size=1m tmpfs full
        "$0" --data-dir full --headless --frames 60 > /dev/null 2>&1
        cp full/record.sqlite full.before
        dd if=/dev/zero of=full/filler bs=4k status=none 2> /dev/null || true
        echo "screenshot notice.png" >> diskfull.txt
        set +e
        "$0" --data-dir full --seed 1 --script diskfull.txt > full.out 2>&1
        echo $? > full.code
        set -e
        cmp -s full.before full/record.sqlite && echo same > full.same || echo changed > full.same
        rm full/filler
        "$0" --data-dir full --print-store > full.after 2>&1
    ' "$binary"
    kind="a 1 MiB tmpfs"
    detail="the disk is full"
else
    # No mounts here: a file-size limit makes every write fail instead.
    "$binary" --data-dir full --headless --frames 60 > /dev/null 2>&1
    cp full/record.sqlite full.before
    (
        ulimit -f 0
        trap '' XFSZ
        set +e
        "$binary" --data-dir full --seed 1 --script diskfull.txt > full.out 2>&1
        echo $? > full.code
    )
    cmp -s full.before full/record.sqlite && echo same > full.same || echo changed > full.same
    "$binary" --data-dir full --print-store > full.after 2>&1
    kind="a file-size limit of 0"
    detail="a write error"
fi
out=$(cat full.out)
[[ $(cat full.code) -eq 1 ]] || fail "disk full: exit code $(cat full.code), expected 1: $out"
grep -q "Notice/Card visible true" <<< "$out" && fail "the notice did not show: $out"
grep -q "changes to the record \"$work/full/record.sqlite\" could not be stored (the first: .*, $detail)" \
    <<< "$out" || fail "no closing line: $out"
duplicates=$(grep -o 'Cannot store the entry "[^"]*"' <<< "$out" | sort | uniq -d)
[[ -z $duplicates ]] || fail "a key was logged more than once: $duplicates"
[[ $(grep -c 'Cannot store the entry' <<< "$out") -ge 1 ]] || fail "no failed write logged: $out"
[[ $(cat full.same) == same ]] || fail "the record file was rewritten while the disk was full"
grep -q '"level_index"' full.after && fail "a level that was not stored is in the record: $(cat full.after)"
grep -q '^{' full.after || fail "the record does not open after the full disk: $(cat full.after)"
echo "disk_full ($kind): notice, $(grep -c 'Cannot store the entry' <<< "$out") lines, exit code 1, record kept"
