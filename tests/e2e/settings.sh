#!/usr/bin/env bash
# The settings keys of config.txt reach the game: vsync picks the present mode, render_scale the size
# the 3D passes render at, a bad value is ignored with one warning naming its key, and the game plays
# on with every setting applied.
source "$(dirname "$0")/lib.sh"
e2e_init settings

E2E_WORKDIR="$(mktemp -d)"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=640\nheight=360\nmouse_sensitivity=0.3\nfov=90\nfov=abc\nvsync=true\nvolume=0\nrender_scale=0.5\nmusic=loud\n' \
    >"$E2E_WORKDIR/config.txt"
e2e_start
e2e_wait_window
e2e_wait_log "vsync=true: present mode Fifo" 60
e2e_wait_log "Render scale 0.5: the 3D passes render at 320 x 180 for a 640 x 360 window" 60
sleep 2
e2e_running || e2e_fail "the game stopped on its own"
[ "$(grep -c '^\[warning\]' "$E2E_LOG")" = 1 ] || e2e_fail "expected exactly one warning"
grep -q '^\[warning\] config.txt: ignoring fov=abc' "$E2E_LOG" || e2e_fail "the warning does not name fov"
grep -q 'music' "$E2E_LOG" && e2e_fail "an unknown key was mentioned"
# FIFO presentation still draws frames (the view is 90 degrees wide, scaled up from half the size).
sleep 6
shot="$(e2e_shot wide)"
[ "$(e2e_gt "$(e2e_mean "$shot" 640x360+320+180)" 0.02)" = 1 ] || e2e_fail "nothing drawn with vsync=true"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"

# vsync=false: mailbox where the surface has it, else immediate; never FIFO on a surface with either.
printf 'width=640\nheight=360\nvsync=false\n' >"$E2E_WORKDIR/config.txt"
e2e_start
e2e_wait_window
e2e_wait_log "vsync=false: present mode (Mailbox|Immediate)" 60
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
rm -rf "$E2E_WORKDIR"
echo "settings: ok"
