#!/usr/bin/env bash
# The real game opens its window on a virtual display, comes up on the software Vulkan device, draws frames,
# and ends with status 0 on Escape and on SIGTERM.
source "$(dirname "$0")/lib.sh"
e2e_init startup

e2e_start
e2e_wait_log "Created Window" 60
e2e_wait_log "Using PhysicalDevice: .*llvmpipe" 60
e2e_wait_window
# The world is built: from here on the game draws the spawn room.
e2e_wait_world 1 120
e2e_running || e2e_fail "the game stopped on its own"
# The screen is 1280 x 720 whatever the game does: measure the game's own window and what it shows.
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
[ "${WIDTH}x${HEIGHT}" = "1280x720" ] || e2e_fail "the window is ${WIDTH}x${HEIGHT}, not the configured 1280x720"
grep -q "Window Size: \[w=1280, h=720\]" "$E2E_LOG" || e2e_fail "the window is not the configured 1280x720"
# The spawn room under the torch: a lit picture with detail, not the black of an empty or unpresented
# window, nor one flat colour. The first frames may still be on their way on a busy machine.
e2e_wait_lit_picture e2e_shot 60 1 "the window shows no lit picture"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"

# SDL turns SIGTERM into a quit event: a clean end too, in the middle of play.
e2e_start
e2e_wait_window
e2e_wait_world 1 120
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after SIGTERM"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "startup: ok (mean brightness $E2E_LIT_MEAN, spread $E2E_LIT_SPREAD)"
