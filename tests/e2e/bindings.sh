#!/usr/bin/env bash
# Rebound controls with real input: a config.txt that binds walking forward to Up and the map to M. W,
# the old forward key, leaves the player where it stands (the picture stays still and no cell is
# entered) and Tab no longer shows the map; M shows it, and Up walks the player east through the spawn
# room's doorway into the next cell (the game logs the cell entered).
source "$(dirname "$0")/lib.sh"
e2e_init bindings

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
# A steady torch, so a still view gives a still picture; the dungeon of play.sh, whose spawn room no
# enemy comes near.
printf 'width=640\nheight=360\ntorch_flicker=false\nbind_forward=Up\nbind_map=M\n' >"$E2E_WORKDIR/config.txt"
E2E_GAME_ARGS=(--seed 1)

e2e_start
e2e_wait_window 180
e2e_wait_world 1 180
grep -q 'config.txt: ignoring' "$E2E_LOG" && e2e_fail "the bindings were refused"

# The player has landed and the view is still: its last two pictures give the noise of a still view.
e2e_settle e2e_shot_window 1-rest 90
rest="$E2E_SETTLED"
noise="$(e2e_rmse "$E2E_SETTLED_BEFORE" "$rest")"
moved="$(awk -v n="$noise" 'BEGIN { print 2 * n + 0.01 }')"
cells="$(e2e_cells_entered)"

# W held as long as walking into the next cell takes at the slowest frame rates seen: the view must not
# move. Each picture is judged as it comes, so a W that walks fails at once.
e2e_keydown w
for second in 1 2 3 4 5 6; do
    sleep 1
    d="$(e2e_rmse "$rest" "$(e2e_shot_window "2-w-$second")")"
    if [ "$(e2e_gt "$d" "$moved")" = 1 ]; then
        e2e_keyup w
        e2e_fail "W still walks: RMSE $d after ${second} s against a still picture's $noise"
    fi
done
e2e_keyup w
[ "$(e2e_cells_entered)" = "$cells" ] || e2e_fail "W carried the player into another cell"

# Tab, then M: only M is the map's key now, so the map shows once and stays shown.
e2e_key Tab m
e2e_wait_log "Map shown" 30
# Had Tab shown it, M's press, a frame later at most, would have hidden it again.
for _ in 1 2 3 4 5 6; do
    grep -q "Map hidden" "$E2E_LOG" && e2e_fail "Tab still toggles the map"
    sleep 0.5
done
e2e_key m
e2e_wait_log "Map hidden" 30

E2E_WALK_KEY=Up e2e_walk_to_next_cell " with Up bound to walking forward"
[ "$E2E_CELL" = "(1, 0)" ] || e2e_fail "walking east with Up from the spawn entered cell $E2E_CELL, not (1, 0)"

e2e_running || e2e_fail "the game stopped during play"
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "bindings: ok (W held 6 s: still, against noise $noise; Tab ignored, M toggles the map;" \
    "Up walked into $E2E_CELL in ${E2E_WALKED} s)"
