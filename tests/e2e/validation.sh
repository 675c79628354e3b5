#!/usr/bin/env bash
# The real game under the Khronos validation layer, from start-up through the building of the world to a
# few seconds of frames in the spawn room, reports no validation error and no validation warning. The
# screenshot must show the lit spawn room, so the frames the layer watched really drew the world.
source "$(dirname "$0")/lib.sh"
e2e_init validation

e2e_start "${E2E_VALIDATION[@]}"
e2e_wait_window 180
e2e_wait_world 1 240
# A lit picture with detail, not the black of an undrawn window nor one flat colour; under the layer on a
# busy machine the first frames after the world may take a while.
e2e_wait_lit_picture e2e_shot_window 120 2 "no lit spawn room on the screen"
# More frames of the built world under the layer: three new pictures, each unlike the one before (the
# torch's flicker changes every frame).
previous="$E2E_LIT_SHOT"
frames=0
new_frame() {
    local shot diff
    shot="$(e2e_shot_window "frame-$((frames + 1))")"
    diff="$(e2e_rmse "$previous" "$shot")"
    E2E_DETAIL="$frames new pictures, the last RMSE $diff from the one before"
    [ "$(e2e_gt "$diff" 0)" = 1 ] || return 1
    frames=$((frames + 1))
    previous="$shot"
    [ "$frames" -ge 3 ]
}
e2e_until 60 0.5 "the game drew no further frames" new_frame
e2e_running || e2e_fail "the game stopped on its own"
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_check_no_validation_errors
e2e_check_no_validation_warnings
echo "validation: ok (mean brightness $E2E_LIT_MEAN, spread $E2E_LIT_SPREAD)"
