#!/usr/bin/env bash
# The pause menu with real input: P opens it over the frozen game (the picture holds still even with W
# held, the log says "Paused"), the keyboard alone moves through it, and P again resumes ("Resumed"). A
# steady torch, so a still picture stays still.
source "$(dirname "$0")/lib.sh"
e2e_init pause

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf '# my settings\nwidth=640\nheight=360\ntorch_flicker=false\nmusic=loud\n' >"$E2E_WORKDIR/config.txt"
E2E_GAME_ARGS=(--seed 1)

e2e_start
e2e_wait_window 180
e2e_wait_world 1 180
e2e_settle e2e_shot_window 1-playing 90

e2e_key p
e2e_wait_log '^\[info\] Paused$' 30
# The frozen world under the menu: with W held, a running world would walk the player on; two
# pictures a second apart are the same.
e2e_keydown w
first="$(e2e_shot_window 2-paused)"
sleep 1
second="$(e2e_shot_window 3-paused-later)"
e2e_keyup w
held="$(e2e_rmse "$first" "$second")"
[ "$(e2e_gt "$held" 0.002)" = 0 ] || e2e_fail "the paused picture changed: RMSE $held"

# Down to Settings, Enter opens it, Backspace goes back to the main screen.
e2e_key Down Return
settings_shown() {
    local d
    d="$(e2e_rmse "$second" "$(e2e_shot_window 4-settings)")"
    E2E_DETAIL="RMSE $d against the main screen"
    [ "$(e2e_gt "$d" 0.01)" = 1 ]
}
e2e_until 20 0.5 "Enter on Settings did not show the settings screen" settings_shown
# The field of view (two rows below the focused full-screen switch): Space takes the slider, Right
# widens it, Space lets go. The picture behind the menu follows at once: the strip left of the panel.
left_strip() {
    local strip="${1%.png}-strip.png"
    convert "$1" -crop 24x100%+0+0 +repage "$strip" || e2e_fail "could not crop $1"
    echo "$strip"
}
before="$(left_strip "$(e2e_shot_window 5-fov-before)")"
e2e_key Down Down space Right Right Right Right Right Right Right Right Right Right space
fov_changed() {
    local d
    d="$(e2e_rmse "$before" "$(left_strip "$(e2e_shot_window 6-fov-after)")")"
    E2E_DETAIL="RMSE $d"
    [ "$(e2e_gt "$d" 0.005)" = 1 ]
}
e2e_until 20 0.5 "the field of view did not change the picture" fov_changed
e2e_key BackSpace
e2e_key p
e2e_wait_log '^\[info\] Resumed$' 30
# Saved on closing, in the file the game read, beside the player's comment and unknown key.
e2e_wait_log '^\[info\] Saved 1 changed setting\(s\) to config\.txt$' 10
grep -Eq '^fov=[0-9.]+$' "$E2E_WORKDIR/config.txt" || e2e_fail "no fov line in config.txt: $(cat "$E2E_WORKDIR/config.txt")"
grep -q '^# my settings$' "$E2E_WORKDIR/config.txt" || e2e_fail "the comment line went"
grep -q '^music=loud$' "$E2E_WORKDIR/config.txt" || e2e_fail "the unknown key went"
e2e_running || e2e_fail "the game ended in the menu"
e2e_stop_escape
echo "pause: ok (paused picture RMSE $held)"
