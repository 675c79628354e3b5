#!/usr/bin/env bash
# The real game opens its window on a virtual display, comes up on the software Vulkan device, draws frames,
# and ends with status 0 on Escape and on SIGTERM.
source "$(dirname "$0")/lib.sh"
e2e_init startup

e2e_start
e2e_wait_log "Created Window" 60
e2e_wait_log "Using PhysicalDevice: .*llvmpipe" 60
e2e_wait_window
sleep 3
e2e_running || e2e_fail "the game stopped on its own"
shot="$(e2e_shot running)"
size="$(identify -format '%wx%h' "$shot")"
[ "$size" = "1280x720" ] || e2e_fail "unexpected screen size $size"
grep -q "Window Size: \[w=1280, h=720\]" "$E2E_LOG" || e2e_fail "the window is not the configured 1280x720"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"

# SDL turns SIGTERM into a quit event: a clean end too.
e2e_start
e2e_wait_window
sleep 2
kill -TERM "$E2E_GAME_PID"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after SIGTERM"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "startup: ok"
