#!/usr/bin/env bash
# Under a real window manager (openbox) on a 1920x1080 screen, with the validation layer: fullscreen=true
# fills the screen, F11 goes back to the window and to full screen again, and a real minimise and restore
# pause and resume the loop. Each time the game area is measured and the HUD's health bar is looked for
# in its corner at the new size.
E2E_SCREEN=1920x1080x24
source "$(dirname "$0")/lib.sh"
e2e_init window_manager
e2e_start_wm

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=1280\nheight=720\nfullscreen=true\n' >"$E2E_WORKDIR/config.txt"

# Size of the game window's drawable area, "WxH".
window_size() { xwininfo -id "$E2E_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# Waits until the game window has the size $1 (the window manager applies changes asynchronously).
wait_window_size() {
    local waited=0
    while [ "$(window_size)" != "$1" ]; do
        [ "$waited" -ge 100 ] && e2e_fail "the window is $(window_size), expected $1"
        sleep 0.2
        waited=$((waited + 1))
    done
}

# Screenshot of the game window alone: "ok" when it has the size $2 and the health bar's red fill lies
# where the HUD puts it for that size (bottom-left corner, 5% to 33% of the width, 90% to 93% of the
# height), else what was found.
judge_game_area() {
    local shot="$1" expected="$2" size width height crop red
    import -display "$DISPLAY" -window "$E2E_WINDOW" "$shot" 2>/dev/null || { echo "no screenshot"; return; }
    size="$(identify -format '%wx%h' "$shot")"
    [ "$size" = "$expected" ] || { echo "a game area of $size"; return; }
    width="${size%x*}"
    height="${size#*x}"
    crop="$(awk -v w="$width" -v h="$height" \
        'BEGIN { printf "%dx%d+%d+%d", w * 0.28, h * 0.03, w * 0.05, h * 0.90 }')"
    red="$(convert "$shot" -crop "$crop" +repage -format '%[fx:mean.r] %[fx:mean.g]' info:)"
    if awk -v rg="$red" 'BEGIN { split(rg, c, " "); exit !(c[1] > 0.45 && c[2] < 0.3) }'; then
        echo ok
    else
        echo "no health bar at $crop (mean red, green: $red)"
    fi
}

# The software renderer under the validation layer may take many seconds for a frame at 1920x1080 on a
# busy machine: look again until the new size shows, then once more for a settled frame.
check_game_area() {
    local name="$1" expected="$2" verdict="" waited=0
    while :; do
        e2e_running || e2e_fail "$name: the game stopped"
        verdict="$(judge_game_area "$E2E_ARTIFACTS/$name.png" "$expected")"
        [ "$verdict" = ok ] && break
        [ "$waited" -ge 120 ] && e2e_fail "$name: after ${waited}s still $verdict (expected $expected with the bar)"
        sleep 2
        waited=$((waited + 2))
    done
    echo "$name: $expected with the health bar after ${waited}s"
}

e2e_start "${E2E_VALIDATION[@]}"
e2e_wait_window 180
e2e_wait_world 1 240

# fullscreen=true: the window manager gives the window the whole screen and the game fills it.
wait_window_size 1920x1080
check_game_area 1-fullscreen 1920x1080

# F11: back to the configured window, then full screen again.
e2e_key F11
e2e_wait_log "Full screen off" 60
wait_window_size 1280x720
check_game_area 2-window 1280x720
e2e_key F11
e2e_wait_log "Full screen on" 60
wait_window_size 1920x1080
check_game_area 3-fullscreen-again 1920x1080

# A real minimise through the window manager pauses the loop; restoring resumes it and the game draws again.
xdotool windowminimize --sync "$E2E_WINDOW" || xdotool windowminimize "$E2E_WINDOW"
e2e_wait_log "Paused application loop." 60
e2e_running || e2e_fail "the game stopped while minimised"
xdotool windowactivate --sync "$E2E_WINDOW" 2>/dev/null || xdotool windowmap "$E2E_WINDOW"
e2e_wait_log "Resuming application loop." 60
check_game_area 4-restored 1920x1080

e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
e2e_check_no_validation_errors
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
[ "$(grep -c 'Paused application loop.' "$E2E_LOG")" = 1 ] || e2e_fail "expected one pause"
[ "$(grep -c 'Resuming application loop.' "$E2E_LOG")" = 1 ] || e2e_fail "expected one resume"
echo "window_manager: ok"
