#!/usr/bin/env bash
# render_scale=auto reaches the running game: with a target frame rate no device here can hold (the
# highest target_fps the game takes), the automatic scale must drop below 1 and log the smaller size the
# 3D passes render at, and, the target being out of reach at half size too, go below half size with a
# line that says why. A game that dropped the setting on its way from config.txt would keep rendering
# every pixel and never log it.
source "$(dirname "$0")/lib.sh"
e2e_init render_scale_auto

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
E2E_GAME_ARGS=(--seed 1)
printf 'width=640\nheight=360\nrender_scale=auto\ntarget_fps=240\n' >"$E2E_WORKDIR/config.txt"

e2e_start
e2e_wait_window
e2e_wait_world 1 180
# The scale is judged every half second of frames; on the software device a frame takes far longer than
# the 4.2 ms of 240 fps, so the first judgement already lowers it.
dropped='^\[info\] Render scale 0\.[0-9]+: the 3D passes render at [0-9]+ x [0-9]+ for a 640 x 360 window$'
e2e_wait_log "$dropped" 60
line="$(grep -E "$dropped" "$E2E_LOG" | head -n 1)"
read -r width height <<<"$(sed -nE 's/.* render at ([0-9]+) x ([0-9]+) for .*/\1 \2/p' <<<"$line")"
{ [ "$width" -lt 640 ] && [ "$height" -lt 360 ]; } || e2e_fail "the dropped scale still renders ${width} x ${height}: $line"
# Out of reach at half size too, so the scale goes below it, saying why.
e2e_wait_log '^\[info\] Automatic render scale: 240 fps is out of reach at 0\.50 \(median frame [0-9.]+ ms\); going below it, down to 0\.25 at most$' 60
grep -Eq '^\[info\] Render scale 0\.(2[05]|[34][05]): ' "$E2E_LOG" || e2e_fail "no scale below 0.5 was logged"
grep -q '^\[warning\]' "$E2E_LOG" && e2e_fail "warnings in the log: $(grep '^\[warning\]' "$E2E_LOG")"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "render_scale_auto: ok ($line)"
