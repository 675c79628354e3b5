#!/usr/bin/env bash
# The timedemo as ./dev bench runs it, in a small window so the test stays short: its fixed walk of 200
# frames, then the two summary lines, well formed, and exit status 0 (it quits by itself); every frame's
# times in the CSV file it was given, and the frame-time plot beside it.
source "$(dirname "$0")/lib.sh"
e2e_init timedemo

csv="$E2E_ARTIFACTS/frames.csv"
rm -f "$csv" "${csv%.csv}.png"
E2E_GAME_ARGS=(--timedemo-csv "$csv" --width 160 --height 90)
e2e_start
e2e_wait_window 180
e2e_wait_exit 600
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after the timedemo"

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
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
[ -f "$csv" ] || e2e_fail "no frame file $csv"
head -1 "$csv" | grep -q '^frame,total_ms,cpu_ms,shadow_ms,' || e2e_fail "the frame file's header is $(head -1 "$csv")"
[ "$(wc -l <"$csv")" = 201 ] || e2e_fail "expected a header and 200 frames in $csv, found $(wc -l <"$csv") lines"
# The frames that changed cells say so, one for each change the summary counts.
marked="$(awk -F, 'NR > 1 && $NF != ""' "$csv" | wc -l)"
[ "$marked" = "$changes" ] || e2e_fail "$marked frames with a cell change in $csv, the summary counts $changes"
[ -s "${csv%.csv}.png" ] || e2e_fail "no frame-time plot beside $csv"
echo "timedemo: ok ($(grep '^timedemo' "$E2E_LOG" | paste -sd' ' -))"
