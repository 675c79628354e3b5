#!/usr/bin/env bash
# Autoplay over a range of seeds, one game each, and a table of how each game ended: won, died, gave up
# (no route left) or ran out of time, with the game time the bot logged and the wall time it took.
# A measurement, not a test: run it with ./dev run tools/autoplay-report.sh [FIRST LAST [MINUTES]].
#
#   FIRST LAST  seeds to play (default 1 10)
#   MINUTES     wall-clock limit per game (default 30); the game is stopped after it
#
# The game runs in a 320 x 180 window on a private Xvfb display; logs land in build/autoplay-report/.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
first="${1:-1}"
last="${2:-10}"
minutes="${3:-30}"
bin="${MIREFELL_BIN:-$repo/build/mirefell}"
out="${AUTOPLAY_REPORT_DIR:-$repo/build/autoplay-report}"
mkdir -p "$out/work"
ln -sfn "$repo/assets" "$out/work/assets"
printf 'width=320\nheight=180\n' >"$out/work/config.txt"

fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x360x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 30 num <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
rm -f "$fifo"
export DISPLAY=":$num"
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT

table="$out/report.tsv"
printf 'seed\tresult\tgame_s\twall_s\tkills\trooms\n' >"$table"
for seed in $(seq "$first" "$last"); do
    log="$out/seed-$seed.log"
    started=$(date +%s)
    (cd "$out/work" && exec timeout --signal=TERM "$((minutes * 60))" "$bin" --autoplay --seed "$seed") >"$log" 2>&1
    status=$?
    wall=$(($(date +%s) - started))
    result="timeout"
    game="-"
    if grep -q 'Autoplay: victory after' "$log"; then
        result="won"
        game="$(grep -o 'victory after [0-9.]*' "$log" | awk '{print $3}')"
    elif grep -q 'Autoplay: death after' "$log"; then
        result="died"
        game="$(grep -o 'death after [0-9.]*' "$log" | awk '{print $3}')"
    elif grep -q 'Autoplay: no route left' "$log"; then
        result="gave up"
    elif [ "$status" != 124 ]; then
        result="exit $status"
    fi
    kills="$(grep -c 'Autoplay: enemy killed' "$log")"
    rooms="$(grep -o 'entered room ([-0-9, ]*) ([0-9]* of [0-9]*' "$log" | tail -n 1 | sed 's/.*(\([0-9]* of [0-9]*\)/\1/')"
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$seed" "$result" "$game" "$wall" "$kills" "${rooms:--}" | tee -a "$table"
done
echo
column -t -s $'\t' "$table"
echo "won $(grep -c $'\twon\t' "$table") of $((last - first + 1))"
