#!/usr/bin/env bash
# A short game with real input: the player walks east from the spawn through the spawn room's doorway into
# the next cell (whose neighbouring rooms then load), swings the sword, toggles the debug view twice and
# quits with Escape. Screenshots of every step go to the artifacts folder. The game runs in a small window
# (its own config.txt in a work folder beside the artifacts) so the software renderer keeps a usable frame
# rate on a busy machine.
source "$(dirname "$0")/lib.sh"
e2e_init play

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=640\nheight=360\n' >"$E2E_WORKDIR/config.txt"

rooms_loaded() { grep -Ec 'Loading .obj file assets/models/rooms/[A-Za-z_]+/' "$E2E_LOG" || true; }

e2e_start
e2e_wait_window 180
e2e_wait_log "Loading .obj file assets/models/skyplane.obj" 180
sleep 2
e2e_running || e2e_fail "the game stopped on its own"
spawn="$(e2e_shot 1-spawn)"
before="$(rooms_loaded)"

# W walks along the initial view, towards the spawn room's only doorway on +X. The player starts above
# the floor and settles at a fixed step per frame, so how long the walk takes depends on the frame rate:
# keep walking until the next cell's neighbours load.
e2e_keydown w
waited=0
while [ "$(rooms_loaded)" -le "$before" ]; do
    e2e_running || e2e_fail "the game stopped while walking"
    [ "$waited" -ge 240 ] && e2e_fail "no new room was loaded after walking for 240 s"
    sleep 1
    waited=$((waited + 1))
done
sleep 1
e2e_keyup w
sleep 2
walked="$(e2e_shot 2-walked)"
after="$(rooms_loaded)"
diff="$(compare -metric RMSE "$spawn" "$walked" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')"
[ "$(e2e_gt "$diff" 0.02)" = 1 ] || e2e_fail "the view did not change while walking (RMSE $diff)"

e2e_click 1
sleep 1
e2e_shot 3-swing >/dev/null
sleep 2

e2e_key k
sleep 3
e2e_shot 4-debug-view >/dev/null
e2e_key k
sleep 3
e2e_shot 5-back >/dev/null

e2e_running || e2e_fail "the game stopped during play"
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
grep -Eq '^\[debug\]' "$E2E_LOG" && e2e_fail "debug lines in the log: the level must stay at info"
echo "play: ok (walked ${waited} s; rooms loaded $before -> $after; view change RMSE $diff)"
