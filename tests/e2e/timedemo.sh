#!/usr/bin/env bash
# The timedemo as ./dev bench runs it, in small windows so the test stays short, twice:
#   its report: the fixed walk of 200 frames, then the two summary lines, well formed, and exit status 0
#     (it quits by itself); every frame's times in the CSV file it was given, and the frame-time plot
#     beside it;
#   its determinism: it plays the same on every machine, its clock being the fixed step, not the wall
#     clock, for the player, the enemies, the cameras, the sword and the physics alike. The two runs, in
#     windows of different sizes (so of different speeds), end with every body in the same place (the
#     same checksum line) and the same enemies moved away from where they appeared, at least one.
source "$(dirname "$0")/lib.sh"
e2e_init timedemo

# Runs the timedemo at WxH with the extra arguments given, and leaves its checksum line in $CHECKSUM and
# its line about the enemies that moved in $MOVED.
run_timedemo() {
    local width="$1" height="$2"
    shift 2
    E2E_GAME_ARGS=("$@" --width "$width" --height "$height")
    e2e_start
    e2e_wait_window 180
    e2e_wait_exit 600
    cp "$E2E_LOG" "$E2E_ARTIFACTS/timedemo_${width}x${height}.log"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the timedemo at ${width}x${height} ended with status $E2E_STATUS"
    grep -Eq '^timedemo: 200 frames' "$E2E_LOG" || e2e_fail "no summary from the timedemo at ${width}x${height}"
    grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log at ${width}x${height}"
    CHECKSUM="$(grep -E '^Timedemo checksum: [0-9a-f]{8} \(the player and [0-9]+ enem(y|ies)\)$' "$E2E_LOG")" ||
        e2e_fail "no checksum line from the timedemo at ${width}x${height}"
    MOVED="$(grep -E '^Timedemo: [0-9]+ of [0-9]+ enemies moved more than 0.5 m from where they appeared$' "$E2E_LOG")" ||
        e2e_fail "no line about the enemies that moved from the timedemo at ${width}x${height}"
}

# ---- the report, with every frame's times ----
csv="$E2E_ARTIFACTS/frames.csv"
rm -f "$csv" "${csv%.csv}.png"
run_timedemo 160 90 --timedemo-csv "$csv"
small="$CHECKSUM"
small_moved="$MOVED"

number='[0-9]+\.[0-9]'
pass="[a-z]+ (${number}[0-9]|-)"
summary="^timedemo: 200 frames, ${number}[0-9] s, ${number}[0-9] fps mean, frame median ${number} ms, p95 ${number} ms, (gpu not available|gpu median ms: ${pass}(, ${pass})*)$"
cpu="^timedemo cpu: update and record median (${number}[0-9] ms|-), p95 (${number}[0-9] ms|-); [0-9]+ cell changes, longest (${number} ms|-)$"
[ "$(grep -c '^timedemo' "$E2E_LOG")" = 2 ] || e2e_fail "expected two timedemo lines: $(grep '^timedemo' "$E2E_LOG")"
for name in summary cpu; do
    grep -Eq "${!name}" "$E2E_LOG" || e2e_fail "no well-formed timedemo $name line: $(grep '^timedemo' "$E2E_LOG")"
done
# The walk crosses from room to room: a demo that stood still would measure nothing the player sees.
changes="$(sed -nE 's/.*; ([0-9]+) cell changes,.*/\1/p' "$E2E_LOG")"
[ "${changes:-0}" -ge 1 ] || e2e_fail "the timedemo walk changed no cell"
[ -f "$csv" ] || e2e_fail "no frame file $csv"
head -1 "$csv" | grep -q '^frame,total_ms,cpu_ms,shadow_ms,' || e2e_fail "the frame file's header is $(head -1 "$csv")"
[ "$(wc -l <"$csv")" = 201 ] || e2e_fail "expected a header and 200 frames in $csv, found $(wc -l <"$csv") lines"
# The frames that changed cells say so, one for each change the summary counts.
marked="$(awk -F, 'NR > 1 && $NF != ""' "$csv" | wc -l)"
[ "$marked" = "$changes" ] || e2e_fail "$marked frames with a cell change in $csv, the summary counts $changes"
[ -s "${csv%.csv}.png" ] || e2e_fail "no frame-time plot beside $csv"
report="$(grep '^timedemo' "$E2E_LOG" | paste -sd' ' -)"

# ---- the same walk at another size: the same world at its end ----
run_timedemo 320 180 --timedemo
larger="$CHECKSUM"

# Without an enemy on the route, or with none that moved, the check would only cover the scripted player.
echo "$small" | grep -Eq 'and [1-9][0-9]* enem' || e2e_fail "no enemy on the timedemo's route: $small"
echo "$small_moved" | grep -Eq '^Timedemo: [1-9][0-9]* of' || e2e_fail "no enemy moved in the timedemo: $small_moved"
[ "$small" = "$larger" ] || e2e_fail "the runs ended apart: 160x90 '$small', 320x180 '$larger'"
[ "$small_moved" = "$MOVED" ] || e2e_fail "different enemies moved: 160x90 '$small_moved', 320x180 '$MOVED'"
echo "timedemo: ok ($report; $small; $small_moved)"
