#!/usr/bin/env bash
# A short game with real input: in the spawn room the player swings the sword and toggles the debug view
# twice, then walks east through the spawn room's doorway into the next cell (the game logs the cell
# entered) and quits with Escape. Each step is judged by comparing screenshots, which go to the artifacts folder. The
# game runs in a small window (its own config.txt in a work folder beside the artifacts) so the software
# renderer keeps a usable frame rate on a busy machine.
source "$(dirname "$0")/lib.sh"
e2e_init play

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
# A steady torch: its wavering light would change even a still picture as much as a swing does.
printf 'width=640\nheight=360\ntorch_flicker=false\n' >"$E2E_WORKDIR/config.txt"
# A fixed dungeon: its cell (1, 0) has a single enemy spawner, the fewest any layout puts there, so an
# enemy charging into the view is rare and the screenshot comparisons below judge what the input did.
E2E_GAME_ARGS=(--seed 1)

e2e_start
e2e_wait_window 180
e2e_wait_world 1 180
from="$(e2e_current_cell)"

# In the spawn room, where no enemy comes near to move the picture: the swing lasts half a second of game
# time; clicks, each followed by a screenshot, catch the sword away from its rest. The view first
# settles (the player lands after the spawn); its last two screenshots give the noise of a still
# picture. Only the window's right quarter counts: the sword rests there and a swing carries it away,
# while the enemies' idle sway in the distance and the view's last settling would otherwise weigh as
# much as the blade.
sword_strip() {
    local strip="${1%.png}-strip.png"
    convert "$1" -gravity east -crop 25%x100%+0+0 +repage "$strip" || e2e_fail "could not crop $1"
    echo "$strip"
}
e2e_settle e2e_shot_window 3-rest 90
rest="$(sword_strip "$E2E_SETTLED")"
noise="$(e2e_rmse "$(sword_strip "$E2E_SETTLED_BEFORE")" "$rest")"
spawn="$(e2e_shot 1-spawn)"
moved="$(awk -v n="$noise" 'BEGIN { print 2 * n + 0.01 }')"
swing=0
clicks=0
swung() {
    local d
    e2e_click 1
    clicks=$((clicks + 1))
    d="$(e2e_rmse "$rest" "$(sword_strip "$(e2e_shot_window "3-swing-$clicks")")")"
    [ "$(e2e_gt "$d" "$swing")" = 1 ] && swing="$d"
    E2E_DETAIL="RMSE $swing after $clicks clicks, against a still picture's $noise"
    [ "$(e2e_gt "$swing" "$moved")" = 1 ]
}
e2e_until 30 0.1 "the sword did not move on a click" swung
# The swing ends: the sword is back at its rest.
resting() {
    local d
    d="$(e2e_rmse "$rest" "$(sword_strip "$(e2e_shot_window 3-swing-over)")")"
    E2E_DETAIL="RMSE $d against the rest, a still picture's $noise"
    [ "$(e2e_gt "$d" "$moved")" = 0 ]
}
e2e_until 30 0.2 "the sword did not come back to its rest after the swing" resting

# Still in the spawn room, out of the enemies' reach (a hit reddens the screen's edge, which would make the
# lit view saturated too): K shows the debug view, unlit normals in saturated colours, where the lit rooms
# are dim and nearly grey. K again brings the lit view back. Saturation tells them apart.
lit="$(e2e_saturation "$(e2e_shot 4-lit)")"
e2e_key k
debug_shown() {
    debug="$(e2e_saturation "$(e2e_shot 5-debug-view)")"
    E2E_DETAIL="saturation $lit, then $debug"
    [ "$(e2e_gt "$debug" "$(awk -v s="$lit" 'BEGIN { print 2 * s + 0.02 }')")" = 1 ]
}
e2e_until 30 0.5 "the first K did not show the debug view" debug_shown
e2e_key k
lit_back() {
    back="$(e2e_saturation "$(e2e_shot 6-back)")"
    E2E_DETAIL="saturation $debug, then $back"
    [ "$(e2e_gt "$(awk -v s="$debug" 'BEGIN { print s / 2 }')" "$back")" = 1 ]
}
e2e_until 30 0.5 "the second K did not bring the lit view back" lit_back

# W walks along the initial view, towards the spawn room's only doorway on +X, into the next cell.
e2e_walk_to_next_cell
[ "$E2E_CELL" = "(1, 0)" ] || e2e_fail "walking east from the spawn entered cell $E2E_CELL, not (1, 0)"
view_changed() {
    diff="$(e2e_rmse "$spawn" "$(e2e_shot 2-walked)")"
    E2E_DETAIL="RMSE $diff"
    [ "$(e2e_gt "$diff" 0.02)" = 1 ]
}
e2e_until 30 1 "the view did not change while walking" view_changed

e2e_running || e2e_fail "the game stopped during play"
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
grep -Eq '^\[debug\]' "$E2E_LOG" && e2e_fail "debug lines in the log: the level must stay at info"
echo "play: ok (walked ${E2E_WALKED} s; cell $from -> $E2E_CELL; view change RMSE $diff;" \
    "swing $swing against still $noise; saturation lit $lit, debug $debug, back $back)"
