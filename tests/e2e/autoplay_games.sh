#!/usr/bin/env bash
# Three games in a row without a hand on the keyboard, under the validation layer: the bot plays each to
# its end (idle, so each ends quickly in a death), presses Enter twice and quits after the third with
# status 0. Each restart tears the whole world down and builds it again; no validation error and no
# error line may appear on the way.
source "$(dirname "$0")/lib.sh"
e2e_init autoplay_games

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=320\nheight=180\n' >"$E2E_WORKDIR/config.txt"

E2E_GAME_ARGS=(--autoplay=idle --games 3 --seed 7)
e2e_start VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation
e2e_wait_window 180
e2e_wait_log "Autoplay: finished 3 games" 1700
e2e_shot_window last >/dev/null
e2e_wait_exit 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after three games"
[ "$(grep -c 'Dungeon seed:' "$E2E_LOG")" = 3 ] || e2e_fail "not three dungeons"
[ "$(grep -c '^\[info\] restart$' "$E2E_LOG")" = 2 ] || e2e_fail "not two restarts"
[ "$(grep -Ec 'Autoplay: (death|victory) after' "$E2E_LOG")" = 3 ] || e2e_fail "not three game ends"
e2e_check_no_validation_errors
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "autoplay_games: ok ($(grep -Eo 'Autoplay: (death|victory) after [0-9.]* s' "$E2E_LOG" | sed 's/Autoplay: //' | paste -sd, -))"
