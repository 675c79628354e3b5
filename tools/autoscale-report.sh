#!/usr/bin/env bash
# How well render_scale=auto holds its target in real play: the bot plays the real game (real clock,
# real input path) at 1280 x 720 with render_scale=auto and target_fps 30, while Mesa's overlay layer
# logs the frame rate every half second. Prints the median and 95th-percentile frame time over the run
# (each half second weighted by the frames it held; the first second, start-up, left out), the ratio
# of the median to the target, and the scale changes the game logged. A measurement, not a test: run
# it on a quiet machine.
#
#   ./dev run tools/autoscale-report.sh [SECONDS [SEED]]
#
#   SECONDS  how long to play (default 120)
#   SEED     the dungeon (default 1)
#
# Logs land in build/autoscale-report/: game.log (the game's log), overlay.csv (the overlay's file).
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
seconds="${1:-120}"
seed="${2:-1}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "autoscale-report: SECONDS is a whole number, not '$seconds'" >&2; exit 2; }
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "autoscale-report: SEED is a whole number, not '$seed'" >&2; exit 2; }
bin="${MIREFELL_BIN:-$repo/build/mirefell}"
out="$repo/build/autoscale-report"
[ -x "$bin" ] || { echo "autoscale-report: no game at $bin (build it first)" >&2; exit 1; }

# The game reads config.txt from where it starts, and its data from --data.
mkdir -p "$out/work"
printf 'width=1280\nheight=720\nrender_scale=auto\ntarget_fps=30\n' >"$out/work/config.txt"
rm -f "$out/overlay.csv"
(
    cd "$out/work" &&
        VK_INSTANCE_LAYERS=VK_LAYER_MESA_overlay \
            VK_LAYER_MESA_OVERLAY_CONFIG="output_file=$out/overlay.csv,no_display,fps_sampling_period=500" \
            timeout "$seconds" "$repo/tools/run-in-xvfb" "$bin" --data "$repo/assets" --autoplay --seed "$seed" \
            --width 1280 --height 720
) >"$out/game.log" 2>&1
[ -s "$out/overlay.csv" ] || { echo "autoscale-report: the overlay layer wrote no frame times (is VK_LAYER_MESA_overlay installed?)" >&2; exit 1; }

# The overlay's lines: "device, format, fps, frame_timing(us)"; each half second becomes its frames.
frames="$(awk -F', *' 'NR > 3 && $3 > 0 { n = int($3 * 0.5 + 0.5); if (n < 1) n = 1; for (i = 0; i < n; ++i) printf "%.2f\n", 1000 / $3 }' \
    "$out/overlay.csv" | sort -n)"
count="$(printf '%s\n' "$frames" | grep -c .)"
[ "$count" -gt 0 ] || { echo "autoscale-report: no frames after start-up" >&2; exit 1; }
median="$(printf '%s\n' "$frames" | sed -n "$(((count + 1) / 2))p")"
p95="$(printf '%s\n' "$frames" | sed -n "$(((count * 95 + 99) / 100))p")"
echo "autoscale-report: seed $seed, ${seconds} s at 1280 x 720, target 30 fps (33.3 ms)"
echo "frames: $count, median $median ms ($(awk -v m="$median" 'BEGIN { printf "%.2f", m / (1000 / 30) }') x the target), p95 $p95 ms"
echo "scale changes: $(grep -c 'Render scale' "$out/game.log")"
grep -o 'Render scale [0-9.]*' "$out/game.log" | sed 's/Render scale //' | tr '\n' ' ' | sed 's/ $/\n/'
