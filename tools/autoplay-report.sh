#!/usr/bin/env bash
# Autoplay over a range of seeds, one game each, and a table of how each game ended: won, died, gave up
# (no route left) or ran out of time, with the game time the bot logged and the wall time it took.
# A game counts as won or died only when the process then ended with status 0 (a game that gave up ends
# with status 1 by design); a crash after the victory or death line reads "exit N after won" or
# "exit N after died". A measurement, not a test:
#
#   ./dev run tools/autoplay-report.sh [--size WxH] [FIRST LAST [MINUTES]]
#
#   --size WxH  the game window (default 320x180); the private Xvfb screen is made to fit it
#   FIRST LAST  seeds to play (default 1 10)
#   MINUTES     wall-clock limit per game (default 30); the game is stopped after it
#
# The game runs on a private Xvfb display; logs land in build/autoplay-report/.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
size="320x180"
if [ "${1:-}" = "--size" ]; then
    size="${2:-}"
    shift 2 || shift $#
elif [[ "${1:-}" == --size=* ]]; then
    size="${1#--size=}"
    shift
fi
[[ "$size" =~ ^([1-9][0-9]*)x([1-9][0-9]*)$ ]] || { echo "autoplay-report: --size takes WxH, not '$size'" >&2; exit 2; }
width="${BASH_REMATCH[1]}"
height="${BASH_REMATCH[2]}"
first="${1:-1}"
last="${2:-10}"
minutes="${3:-30}"
bin="${MIREFELL_BIN:-$repo/build/mirefell}"
out="${AUTOPLAY_REPORT_DIR:-$repo/build/autoplay-report}"
mkdir -p "$out/work"
ln -sfn "$repo/assets" "$out/work/assets"
printf 'width=%d\nheight=%d\n' "$width" "$height" >"$out/work/config.txt"

# The screen is at least the window, with room to spare as the other scripts give it.
source "$repo/tools/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start "$((width > 640 ? width : 640))x$((height > 360 ? height : 360))x24" || exit 1

table="$out/report.tsv"
printf 'seed\tresult\tgame_s\twall_s\tkills\trooms\n' >"$table"
for seed in $(seq "$first" "$last"); do
    log="$out/seed-$seed.log"
    started=$(date +%s)
    (cd "$out/work" && exec timeout --signal=TERM "$((minutes * 60))" "$bin" --autoplay --seed "$seed") >"$log" 2>&1
    status=$?
    wall=$(($(date +%s) - started))
    ending=""
    game="-"
    if grep -q 'Autoplay: victory after' "$log"; then
        ending="won"
        game="$(grep -o 'victory after [0-9.]*' "$log" | awk '{print $3}')"
    elif grep -q 'Autoplay: death after' "$log"; then
        ending="died"
        game="$(grep -o 'death after [0-9.]*' "$log" | awk '{print $3}')"
    elif grep -q 'Autoplay: no route left' "$log"; then
        ending="gave up"
    fi
    # The exit status has the last word: the game must also have ended cleanly after its last line.
    if [ "$status" = 124 ]; then
        result="timeout"
    elif [ "$ending" = "gave up" ] && [ "$status" = 1 ]; then
        result="gave up"
    elif [ -n "$ending" ] && [ "$ending" != "gave up" ] && [ "$status" = 0 ]; then
        result="$ending"
    else
        result="exit $status${ending:+ after $ending}"
    fi
    kills="$(grep -c 'Autoplay: enemy killed' "$log")"
    rooms="$(grep -o 'entered room ([-0-9, ]*) ([0-9]* of [0-9]*' "$log" | tail -n 1 | sed 's/.*(\([0-9]* of [0-9]*\)/\1/')"
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$seed" "$result" "$game" "$wall" "$kills" "${rooms:--}" | tee -a "$table"
done
echo
column -t -s $'\t' "$table"
echo "won $(grep -c $'\twon\t' "$table") of $((last - first + 1))"
