#!/usr/bin/env bash
# Starting without a usable environment ends with one clear message and status 1, never a crash; a missing
# config.txt still gives a playable window.
source "$(dirname "$0")/lib.sh"
e2e_init bad_start

# No config.txt: the window falls back to 1280x720 instead of the 1x1 window SDL would open.
E2E_WORKDIR="$(mktemp -d)"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
e2e_start
e2e_wait_window
grep -q "Window Size: \[w=1280, h=720\]" "$E2E_LOG" || e2e_fail "no fallback window size without config.txt"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS without config.txt"
rm -rf "$E2E_WORKDIR"
unset E2E_WORKDIR

# No display at all.
saved_display="$DISPLAY"
unset DISPLAY
e2e_start
e2e_wait_exit 60
export DISPLAY="$saved_display"
[ "$E2E_STATUS" = 1 ] || e2e_fail "exit status $E2E_STATUS without a display (expected 1)"
grep -q "^\[critical\] Failed to initialize windowing system." "$E2E_LOG" || e2e_fail "no clear message without a display"

# No Vulkan driver: the loader finds no device.
e2e_start VK_DRIVER_FILES=/nonexistent.json VK_ICD_FILENAMES=/nonexistent.json
e2e_wait_exit 60
[ "$E2E_STATUS" = 1 ] || e2e_fail "exit status $E2E_STATUS without a Vulkan device (expected 1)"
[ "$(grep -c '^\[critical\]' "$E2E_LOG")" = 1 ] || e2e_fail "expected exactly one critical line without a Vulkan device"
echo "bad_start: ok"
