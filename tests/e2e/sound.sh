#!/usr/bin/env bash
# Sound on a machine without a sound device (as here and in CI): the game says so in one info line,
# prints nothing from the sound libraries, and plays on with swings and footsteps until Escape; the
# swings and footsteps are mixed (the null back end takes a mix too).
source "$(dirname "$0")/lib.sh"
e2e_init sound

E2E_WORKDIR="$(mktemp -d)"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=640\nheight=360\nvolume=80\n' >"$E2E_WORKDIR/config.txt"
e2e_start
e2e_wait_window
e2e_wait_world 1 120
e2e_click 1
e2e_hold w 3
e2e_click 3
e2e_running || e2e_fail "the game stopped while playing"
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
rm -rf "$E2E_WORKDIR"

if [ ! -e /dev/snd ] && [ -z "${PULSE_SERVER:-}" ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
    [ "$(grep -c "No audio device" "$E2E_LOG")" = 1 ] || e2e_fail "expected one line about the missing audio device"
    grep -q "^\[info\] No audio device: sound plays into miniaudio's null back end" "$E2E_LOG" ||
        e2e_fail "the missing audio device is not reported at info level"
fi
# The swings and the walk must have reached the mix by name: any sound at all (the ambience) is not
# enough to show that the game's own sounds are wired to it.
mixed="$(grep -m1 '^\[info\] Sound: mixed ' "$E2E_LOG")" || e2e_fail "no line naming the sounds that reached the mix"
echo "$mixed" | grep -Eq '[ ,]swing(_heavy)? [1-9]' || e2e_fail "no swing reached the mix ($mixed)"
echo "$mixed" | grep -Eq '[ ,]footstep [1-9]' || e2e_fail "no footstep reached the mix ($mixed)"
grep -q "ALSA lib\|jack\|pulse" "$E2E_LOG" && e2e_fail "a sound library wrote to the console"
grep -Eq '^\[(warning|error|critical)\]' "$E2E_LOG" && e2e_fail "warnings or errors in the log"
echo "sound: ok"
