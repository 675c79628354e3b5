#!/usr/bin/env bash
# The settings keys of config.txt take effect in the running game: vsync picks the present mode,
# render_scale the size the 3D passes render at, a bad value is ignored with one warning naming its key,
# and the game plays on with every setting applied. fov, mouse_sensitivity and volume are judged by what
# the game does with them. Two runs of the same dungeon from the same spawn, one at fov 90 and one at 45:
#   fov: the narrow view must be the middle of the wide one, enlarged (the centre tan(22.5°) / tan(45°) of
#        the wide picture, scaled up, matches the narrow picture far better than the whole wide picture);
#   mouse_sensitivity: the same real mouse motion turns by the sensitivity, so 10 px at 2 degrees per px
#        (wide run) and 40 px at 0.5 (narrow run) both turn 20 degrees: the turned views again match as
#        the middle of the wide one, and the turn changed the picture far more than that mismatch;
#   volume: the game logs the peak of the mix it handed the sound device (the null back end here); at
#        volume 0 it is exactly 0, at 100 the ambience is heard.
source "$(dirname "$0")/lib.sh"
e2e_init settings

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
E2E_GAME_ARGS=(--seed 1)

# The part of a 640 x 360 screenshot above the HUD, 64 pixels wide, so that the comparisons judge where
# things are and not how sharply they are drawn; with $3, the middle $3 of the picture enlarged first.
view_of() {
    local zoom=()
    [ -n "${3:-}" ] && zoom=(-gravity center -crop "$(awk -v k="$3" 'BEGIN { printf "%dx%d+0+0", 640 * k + 0.5, 360 * k + 0.5 }')" +repage -resize '640x360!')
    convert "$1" "${zoom[@]}" -gravity northwest -crop 640x306+0+0 +repage -resize '64x31!' "$2" ||
        e2e_fail "could not scale $1"
    echo "$2"
}

# The sound's peak level, logged when the game ends ($1 names the volume configured).
mix_peak() {
    e2e_number "the mix peak at volume $1" \
        "$(sed -nE 's/^\[info\] Sound: the mix peaked at ([0-9.]+) at volume [0-9]+ %$/\1/p' "$E2E_LOG" | tail -n 1)"
}

# Wide: fov 90, 2 degrees per pixel, silent, FIFO, half-size 3D passes, and one bad and one unknown key;
# both runs with a steady torch, whose wavering light would keep any picture from settling.
printf 'width=640\nheight=360\nmouse_sensitivity=2\nfov=90\nfov=abc\nvsync=true\nvolume=0\nrender_scale=0.5\ntorch_flicker=false\nmusic=loud\n' \
    >"$E2E_WORKDIR/config.txt"
e2e_start
e2e_wait_window
e2e_wait_log "vsync=true: present mode Fifo" 60
e2e_wait_log "Render scale 0.5: the 3D passes render at 320 x 180 for a 640 x 360 window" 60
e2e_wait_world 1 180
[ "$(grep -c '^\[warning\]' "$E2E_LOG")" = 1 ] || e2e_fail "expected exactly one warning"
grep -q '^\[warning\] config.txt: ignoring fov=abc' "$E2E_LOG" || e2e_fail "the warning does not name fov"
grep -q 'music' "$E2E_LOG" && e2e_fail "an unknown key was mentioned"
# FIFO presentation still draws frames: the settled picture is not black.
e2e_settle e2e_shot_window 1-wide
wide="$E2E_SETTLED"
e2e_mousemove 10 0
e2e_settle e2e_shot_window 2-wide-turned
wide_turned="$E2E_SETTLED"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
silent="$(mix_peak 0)"
[ "$(e2e_gt "$silent" 0)" = 0 ] || e2e_fail "volume=0 still mixed sound (peak $silent)"
cp "$E2E_LOG" "$E2E_ARTIFACTS/wide.log"

# Narrow: the default fov 45, 0.5 degrees per pixel, full volume; vsync=false: mailbox where the surface
# has it, else immediate, never FIFO on a surface with either.
printf 'width=640\nheight=360\nmouse_sensitivity=0.5\nvsync=false\nvolume=100\ntorch_flicker=false\n' >"$E2E_WORKDIR/config.txt"
e2e_start
e2e_wait_window
e2e_wait_log "vsync=false: present mode (Mailbox|Immediate)" 60
e2e_wait_world 1 180
e2e_settle e2e_shot_window 3-narrow
narrow="$E2E_SETTLED"
e2e_mousemove 40 0
e2e_settle e2e_shot_window 4-narrow-turned
narrow_turned="$E2E_SETTLED"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
heard="$(mix_peak 100)"
[ "$(e2e_gt "$heard" 0.001)" = 1 ] || e2e_fail "volume=100 mixed no sound (peak $heard)"

# The narrow view is the middle of the wide one.
k="$(awk 'BEGIN { print sin(3.14159265 / 8) / cos(3.14159265 / 8) }')" # tan(22.5°) / tan(45°)
n="$(view_of "$narrow" "$E2E_ARTIFACTS/5-narrow-small.png")"
fov_match="$(e2e_rmse "$n" "$(view_of "$wide" "$E2E_ARTIFACTS/5-wide-middle.png" "$k")")"
fov_whole="$(e2e_rmse "$n" "$(view_of "$wide" "$E2E_ARTIFACTS/5-wide-small.png")")"
[ "$(e2e_gt "$(awk -v w="$fov_whole" 'BEGIN { print w / 2 }')" "$fov_match")" = 1 ] ||
    e2e_fail "fov: the narrow view is not the middle of the wide one (RMSE $fov_match, against the whole wide view $fov_whole)"

# Both turned 20 degrees: the turned views match the same way, and the turn itself changed the picture.
nt="$(view_of "$narrow_turned" "$E2E_ARTIFACTS/6-narrow-turned-small.png")"
turn_match="$(e2e_rmse "$nt" "$(view_of "$wide_turned" "$E2E_ARTIFACTS/6-wide-turned-middle.png" "$k")")"
turn_change="$(e2e_rmse "$n" "$nt")"
[ "$(e2e_gt "$(awk -v c="$turn_change" 'BEGIN { print c / 2 }')" "$turn_match")" = 1 ] ||
    e2e_fail "mouse_sensitivity: the turns differ (RMSE $turn_match between the turned views, the turn itself $turn_change)"

echo "settings: ok (fov: middle $fov_match, whole $fov_whole; turn: match $turn_match, change $turn_change;" \
    "mix peak at volume 0: $silent, at 100: $heard)"
