#!/usr/bin/env bash
# Idle autoplay walks up to an enemy and lets it win. The bot would press Enter itself once the end screen
# has been up for 3 s of game time (--games 2), so the test first takes the game from it with a real key
# press that does nothing else (Shift) as soon as the log shows the death, and then has all the time it
# needs: the screenshot shows the game-over title and an empty health bar; then Enter, a real key press,
# starts a new dungeon with another seed, and the next screenshot shows the health bar full again. The
# log must show the hand-over before the restart and no restart of the bot's own.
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
e2e_start "${E2E_VALIDATION[@]}"
e2e_wait_window 180
e2e_wait_log "Autoplay: entered room \(0, 0\)" 120
# The first frames take a while on a software renderer: wait for the HUD to show.
bar_shown() {
    start="$(e2e_shot_window 1-start)"
    full="$(e2e_fraction "$start" "$BAR" "$RED")"
    E2E_DETAIL="red fraction $full"
    [ "$(e2e_gt "$full" 0.05)" = 1 ]
}
e2e_until 120 2 "no health bar at the start" bar_shown

e2e_wait_log "Autoplay: death after" 1500
e2e_key Shift_L
e2e_wait_log "Autoplay: a player took over" 60
# Whose Enter restarts: the bot must never press Enter itself, and the hand-over must come between the
# death and the restart.
order() {
    grep -Eo 'Autoplay: death after|Autoplay: a player took over|^\[info\] restart$|Autoplay: restart \(game' "$E2E_LOG" |
        sed 's/^\[info\] //' | paste -sd'|' -
}
[ "$(order)" = "Autoplay: death after|Autoplay: a player took over" ] ||
    e2e_fail "the bot went on after the death before the test's key press: $(order)"
# The game-over screen stays up now until Enter: the title over an empty bar.
game_over_shown() {
    dead="$(e2e_shot_window 2-game-over)"
    title="$(e2e_fraction "$dead" "$TITLE" "$RED")"
    empty="$(e2e_fraction "$dead" "$BAR" "$RED")"
    E2E_DETAIL="title red fraction $title, bar $empty against $full at the start"
    [ "$(e2e_gt "$title" 0.03)" = 1 ] && [ "$(e2e_gt "$empty" "$(awk -v f="$full" 'BEGIN { print f / 3 }')")" = 0 ]
}
e2e_until 60 1 "no game-over title over an empty health bar" game_over_shown
e2e_key Return

e2e_wait_log '^\[info\] restart$' 300
[ "$(order)" = "Autoplay: death after|Autoplay: a player took over|restart" ] ||
    e2e_fail "the restart is not the test's own Enter: $(order)"
# Two seeds in the log: the first dungeon's and the new one's.
two_dungeons() {
    E2E_DETAIL="$(grep -c 'Dungeon seed:' "$E2E_LOG") dungeon seeds in the log"
    [ "$(grep -c 'Dungeon seed:' "$E2E_LOG")" -ge 2 ]
}
e2e_until 300 0.2 "no new dungeon after Enter" two_dungeons
mapfile -t seeds < <(grep -o 'Dungeon seed: [0-9]*' "$E2E_LOG" | awk '{print $3}')
[ "${seeds[0]}" != "${seeds[1]}" ] || e2e_fail "the new dungeon has the same seed ${seeds[0]}"
# The new world is built; a few frames later the HUD shows its health, and the title has gone.
e2e_wait_world 2 300
refilled_shown() {
    again="$(e2e_shot_window 3-restarted)"
    refilled="$(e2e_fraction "$again" "$BAR" "$RED")"
    title="$(e2e_fraction "$again" "$TITLE" "$RED")"
    E2E_DETAIL="bar $refilled against $full at the start, title red fraction $title"
    [ "$(e2e_gt "$refilled" "$(awk -v f="$full" 'BEGIN { print f * 0.8 }')")" = 1 ] && [ "$(e2e_gt "$title" 0.03)" = 0 ]
}
e2e_until 120 1 "the health bar is not full, or the game-over title is still shown, after the restart" refilled_shown
grep -q 'Autoplay: restart (game' "$E2E_LOG" && e2e_fail "the bot pressed Enter itself ($(order))"

e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
e2e_check_no_validation_errors
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "autoplay_death: ok (seeds ${seeds[0]} -> ${seeds[1]}; bar $full -> $empty -> $refilled)"
