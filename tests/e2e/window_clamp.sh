#!/usr/bin/env bash
# A window asked for larger than the display opens at the display's size, with one warning, and the game
# answers a quit at once (at 16384 x 16384 it took half a minute to its first frame, gigabytes of memory,
# and ten seconds to quit).
source "$(dirname "$0")/lib.sh"
e2e_init window_clamp

screen="${E2E_SCREEN:-1280x720x24}"
screen_width="$(cut -dx -f1 <<<"$screen")"
screen_height="$(cut -dx -f2 <<<"$screen")"

E2E_GAME_ARGS=(--width 16384 --height 16384)
e2e_start
e2e_wait_log "Created Window" 60
warning="^\[warning\] Window 16384 x 16384 is larger than the display \(${screen_width} x ${screen_height}\): opening ${screen_width} x ${screen_height}$"
[ "$(grep -Ec "$warning" "$E2E_LOG")" = 1 ] || e2e_fail "expected exactly one warning /$warning/"
grep -q "Window Size: \[w=${screen_width}, h=${screen_height}\]" "$E2E_LOG" ||
    e2e_fail "the game did not report a ${screen_width} x ${screen_height} window"

e2e_wait_window
read -r width height < <(xwininfo -id "$E2E_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[[ "$width" =~ ^[0-9]+$ && "$height" =~ ^[0-9]+$ ]] || e2e_fail "no size of the game window from xwininfo"
[ "$width" -le "$screen_width" ] && [ "$height" -le "$screen_height" ] ||
    e2e_fail "the window is ${width} x ${height}, larger than the ${screen_width} x ${screen_height} screen"

# Quit once the game is drawing the world, when every frame costs what it will cost in play.
e2e_wait_world 1 180
e2e_wait_lit_picture e2e_shot 60 1 "the window shows no lit picture"
asked="$(date +%s%N)"
e2e_stop_escape 10
answered_ms=$((($(date +%s%N) - asked) / 1000000))
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "window_clamp: ok (window ${width} x ${height}, quit answered in ${answered_ms} ms)"
