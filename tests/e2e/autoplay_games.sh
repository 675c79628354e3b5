#!/usr/bin/env bash
# Three games in a row without a hand on the keyboard, under the validation layer: the bot plays each to
# its end (idle, so each ends quickly in a death), presses Enter twice and quits after the third with
# status 0; the third world shows its game-over screen. Each restart tears the whole world down and
# builds it again; no validation error and no error line may appear on the way.
source "$(dirname "$0")/lib.sh"
e2e_init autoplay_games

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=320\nheight=180\n' >"$E2E_WORKDIR/config.txt"

E2E_GAME_ARGS=(--autoplay=idle --games 3 --seed 7)
e2e_start "${E2E_VALIDATION[@]}"
e2e_wait_window 180
# The third world, built after two restarts, still ends on its game-over screen: the bot leaves it up
# for 3 s of game time before it quits.
e2e_wait_world 3 1200
waited=0
while [ "$(grep -c 'Autoplay: death after' "$E2E_LOG")" -lt 3 ]; do
    e2e_running || e2e_fail "the game stopped before the third game ended"
    [ "$waited" -ge 3000 ] && e2e_fail "the third game did not end"
    sleep 0.2
    waited=$((waited + 1))
done
last="$(e2e_shot_window 3-game-over)"
title="$(e2e_fraction "$last" 147x40+87+67 'r > 0.5 && g < 0.2 && b < 0.2')"
[ "$(e2e_gt "$title" 0.03)" = 1 ] || e2e_fail "no game-over title after the third game (red fraction $title)"
e2e_wait_log "Autoplay: finished 3 games" 300
e2e_wait_exit 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after three games"
[ "$(grep -c 'Dungeon seed:' "$E2E_LOG")" = 3 ] || e2e_fail "not three dungeons"
[ "$(grep -c '^\[info\] restart$' "$E2E_LOG")" = 2 ] || e2e_fail "not two restarts"
[ "$(grep -Ec 'Autoplay: (death|victory) after' "$E2E_LOG")" = 3 ] || e2e_fail "not three game ends"
e2e_check_no_validation_errors
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "autoplay_games: ok ($(grep -Eo 'Autoplay: (death|victory) after [0-9.]* s' "$E2E_LOG" | sed 's/Autoplay: //' | paste -sd, -))"
