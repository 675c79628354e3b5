#!/usr/bin/env bash
# The timedemo plays the same on every machine: its clock is the fixed step, not the wall clock, for the
# player, the enemies, the cameras, the sword and the physics alike. Two runs in windows of different
# sizes (so of different speeds) end with every body in the same place: the same checksum line.
source "$(dirname "$0")/lib.sh"
e2e_init timedemo_determinism

# Runs the timedemo at WxH and leaves its checksum line in $CHECKSUM.
run_timedemo() {
    local width="$1" height="$2"
    E2E_GAME_ARGS=(--timedemo --width "$width" --height "$height")
    e2e_start
    e2e_wait_exit 240
    cp "$E2E_LOG" "$E2E_ARTIFACTS/timedemo_${width}x${height}.log"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "the timedemo at ${width}x${height} ended with status $E2E_STATUS"
    grep -Eq '^timedemo: 200 frames' "$E2E_LOG" || e2e_fail "no summary from the timedemo at ${width}x${height}"
    CHECKSUM="$(grep -E '^Timedemo checksum: [0-9a-f]{8} \(the player and [0-9]+ enem(y|ies)\)$' "$E2E_LOG")" ||
        e2e_fail "no checksum line from the timedemo at ${width}x${height}"
}

run_timedemo 320 180
small="$CHECKSUM"
run_timedemo 400 224
larger="$CHECKSUM"

# Without an enemy on the route the check would only cover the scripted player.
echo "$small" | grep -Eq 'and [1-9][0-9]* enem' || e2e_fail "no enemy on the timedemo's route: $small"
[ "$small" = "$larger" ] || e2e_fail "the runs ended apart: 320x180 '$small', 400x224 '$larger'"
echo "timedemo_determinism: ok ($small)"
