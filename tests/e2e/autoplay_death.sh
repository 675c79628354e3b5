#!/usr/bin/env bash
# Idle autoplay walks up to an enemy and lets it win. The screenshot shows the game-over title and an
# empty health bar; then Enter, a real key press (which also takes the game from the bot), starts a new
# dungeon with another seed, and the next screenshot shows the health bar full again. The bot would press
# Enter itself once the end screen has been up for 3 s of game time (--games 2), so the test presses it
# at once, and the log must show the hand-over before the restart and no restart of the bot's own.
source "$(dirname "$0")/lib.sh"
e2e_init autoplay_death

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=320\nheight=180\n' >"$E2E_WORKDIR/config.txt"

# The health bar in the bottom left corner, and the middle of the screen where the titles are.
BAR=113x16+4+156
TITLE=147x40+87+67
RED='r > 0.5 && g < 0.2 && b < 0.2'

E2E_GAME_ARGS=(--autoplay=idle --games 2 --seed 7)
e2e_start VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation
e2e_wait_window 180
e2e_wait_log "Autoplay: entered room \(0, 0\)" 120
# The first frames take a while on a software renderer: wait for the HUD to show.
waited=0
while :; do
    start="$(e2e_shot_window 1-start)"
    full="$(e2e_fraction "$start" "$BAR" "$RED")"
    [ "$(e2e_gt "$full" 0.05)" = 1 ] && break
    [ "$waited" -ge 120 ] && e2e_fail "no health bar at the start (red fraction $full)"
    sleep 2
    waited=$((waited + 2))
done

e2e_wait_log "Autoplay: death after" 1500
# The bot's own Enter comes 3 s of game time after the death (game time runs no faster than the wall
# clock): one screenshot, then Enter; the picture is judged afterwards.
dead="$(e2e_shot_window 2-game-over)"
e2e_key Return
title="$(e2e_fraction "$dead" "$TITLE" "$RED")"
empty="$(e2e_fraction "$dead" "$BAR" "$RED")"
[ "$(e2e_gt "$title" 0.03)" = 1 ] || e2e_fail "no game-over title on the screen (red fraction $title)"
[ "$(e2e_gt "$empty" "$(awk -v f="$full" 'BEGIN { print f / 3 }')")" = 0 ] ||
    e2e_fail "the health bar is not empty at game over ($empty against $full at the start)"

e2e_wait_log '^\[info\] restart$' 300
# Whose Enter restarted: the bot must never have pressed Enter itself, and the hand-over must come
# between the death and the restart.
order() {
    grep -Eo 'Autoplay: death after|Autoplay: a player took over|^\[info\] restart$|Autoplay: restart \(game' "$E2E_LOG" |
        sed 's/^\[info\] //' | paste -sd'|' -
}
grep -q 'Autoplay: restart (game' "$E2E_LOG" && e2e_fail "the bot pressed Enter itself before the test did ($(order))"
e2e_wait_log "Autoplay: a player took over" 300
[ "$(order)" = "Autoplay: death after|Autoplay: a player took over|restart" ] ||
    e2e_fail "the restart is not the test's own Enter: $(order)"
# Two seeds in the log: the first dungeon's and the new one's.
waited=0
while [ "$(grep -c 'Dungeon seed:' "$E2E_LOG")" -lt 2 ]; do
    [ "$waited" -ge 1500 ] && e2e_fail "no new dungeon after Enter"
    e2e_running || e2e_fail "the game stopped after Enter"
    sleep 0.2
    waited=$((waited + 1))
done
mapfile -t seeds < <(grep -o 'Dungeon seed: [0-9]*' "$E2E_LOG" | awk '{print $3}')
[ "${seeds[0]}" != "${seeds[1]}" ] || e2e_fail "the new dungeon has the same seed ${seeds[0]}"
# The new world is built; a few frames later the HUD shows its health.
e2e_wait_world 2 300
sleep 10
again="$(e2e_shot_window 3-restarted)"
refilled="$(e2e_fraction "$again" "$BAR" "$RED")"
[ "$(e2e_gt "$refilled" "$(awk -v f="$full" 'BEGIN { print f * 0.8 }')")" = 1 ] ||
    e2e_fail "the health bar is not full after the restart ($refilled against $full at the start)"
title="$(e2e_fraction "$again" "$TITLE" "$RED")"
[ "$(e2e_gt "$title" 0.03)" = 0 ] || e2e_fail "the game-over title is still shown after the restart"

e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
e2e_check_no_validation_errors
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "autoplay_death: ok (seeds ${seeds[0]} -> ${seeds[1]}; bar $full -> $empty -> $refilled)"
