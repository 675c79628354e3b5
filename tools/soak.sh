#!/usr/bin/env bash
# Soak run: autoplay in the sanitized build (AddressSanitizer + UBSan) under the validation layer for a
# number of minutes, over as many games as fit. The process's resident memory is sampled every 10 s.
# Fails on a crash, a sanitizer report, a validation error or warning, a run that ends before its
# minutes are up, a first game that never ends (memory cannot be judged then), a game that does not quit on Escape within
# $SOAK_QUIT_SECONDS (default 300: the leak check of a long sanitized run takes a while), or resident
# memory at the end more than 10 % above its level at the end of the first game. Prints how long it ran,
# how many games ended, a table, and writes a plot of memory over time.
#
#   tools/soak.sh BINARY MINUTES OUT_DIR      (./dev soak MINUTES runs it in the environment)
set -uo pipefail

bin="$(realpath "${1:?usage: soak.sh BINARY MINUTES OUT_DIR}")"
minutes="${2:?minutes}"
out="${3:?output folder}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
case "$minutes" in '' | *[!0-9]*) echo "soak: MINUTES must be a whole number, not '$minutes'" >&2; exit 2 ;; esac
[ "$minutes" -ge 1 ] || { echo "soak: MINUTES must be at least 1" >&2; exit 2; }

mkdir -p "$out"
work="$out/work"
rm -rf "$work"
mkdir -p "$work"
ln -s "$repo/assets" "$work/assets"
printf 'width=480\nheight=270\n' >"$work/config.txt"
log="$out/game.log"
samples="$out/rss.tsv"
plot="$out/rss.png"

source "$repo/tools/xvfb.sh"
game=""
cleanup() {
    [ -n "$game" ] && kill -0 "$game" 2>/dev/null && kill -KILL "$game" 2>/dev/null
    xvfb_stop
}
trap cleanup EXIT
xvfb_start 1280x720x24 || exit 1

# Leaks inside the system's Vulkan driver, loader and layers are theirs; the file lists only those. The
# driver stays loaded and SDL's audio loads no ALSA, as in the sanitized test suites (cmake/Sanitize.cmake).
# The layer reports its warnings and performance warnings too (it reports errors only by default).
(cd "$work" && exec env VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation VK_KHRONOS_VALIDATION_REPORT_FLAGS=error,warn,perf \
    VK_LOADER_DISABLE_DYNAMIC_LIBRARY_UNLOADING=1 SDL_AUDIO_DRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    LSAN_OPTIONS="suppressions=$repo/tests/sanitize/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$bin" --autoplay --games 1000000 --seed 1) >"$log" 2>&1 &
game=$!

games_done() { grep -Ec 'Autoplay: (victory|death) after' "$log" 2>/dev/null || true; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$game/status" 2>/dev/null; }

quit_seconds="${SOAK_QUIT_SECONDS:-300}"
printf 'seconds\trss_mib\tgames\n' >"$samples"
start=$(date +%s)
deadline=$((start + minutes * 60))
first_game_rss=""
while kill -0 "$game" 2>/dev/null && [ "$(date +%s)" -lt "$deadline" ]; do
    sleep 10
    rss="$(rss_kib)"
    [ -n "$rss" ] || break
    done_games="$(games_done)"
    printf '%d\t%.1f\t%d\n' $(($(date +%s) - start)) "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" \
        "$done_games" >>"$samples"
    if [ -z "$first_game_rss" ] && [ "$done_games" -ge 1 ]; then
        first_game_rss="$rss"
    fi
done
last_rss="$(rss_kib)"
ran=$(($(date +%s) - start))

failures=()
if kill -0 "$game" 2>/dev/null; then
    # Escape is a real key press on the game's window: the bot hands over and the game ends normally, so
    # the leak check runs. A game that ignores it is stopped after a bounded wait and fails the run.
    window="$(xdotool search --name '^Mirefell$' 2>/dev/null | head -n 1)"
    [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key Escape
    waited=0
    while kill -0 "$game" 2>/dev/null && [ "$waited" -lt "$quit_seconds" ]; do
        sleep 1
        waited=$((waited + 1))
    done
    if kill -0 "$game" 2>/dev/null; then
        failures+=("the game did not quit within ${quit_seconds} s of Escape")
        kill -KILL "$game" 2>/dev/null
    fi
else
    failures+=("the game ended on its own after ${ran} s of the ${minutes} min")
fi
wait "$game"
status=$?
game=""

[ "$status" = 0 ] || failures+=("exit status $status")
grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' "$log" &&
    failures+=("sanitizer report")
grep -Eq 'Validation Error|VUID-' "$log" && failures+=("validation error")
grep -Eq 'Validation (Performance )?Warning' "$log" && failures+=("validation warning")
grep -Eq '^\[(critical)\]' "$log" && failures+=("critical log line")
games="$(games_done)"
growth="n/a"
if [ -n "$first_game_rss" ] && [ -n "$last_rss" ]; then
    growth="$(awk -v a="$first_game_rss" -v b="$last_rss" 'BEGIN { printf "%.1f %%", (b - a) * 100 / a }')"
    # $growth reads "4.7 %": compare its number (g + 0), not the text, which sorts "4.7 %" above "10".
    [ "$(awk -v g="$growth" 'BEGIN { print (g + 0 > 10) ? 1 : 0 }')" = 1 ] && failures+=("resident memory grew ${growth}")
else
    growth="not judged: the first game did not end within the run"
    failures+=("the first game did not end within the run, so memory could not be judged")
fi

gnuplot <<PLOT 2>/dev/null || echo "soak: gnuplot could not draw $plot" >&2
set terminal pngcairo size 800,400 noenhanced
set output "$plot"
set title "Resident memory during the soak ($games games)"
set xlabel "seconds"
set ylabel "MiB"
set key off
set grid
plot "$samples" using 1:2 skip 1 with linespoints pointtype 7 pointsize 0.5
PLOT
[ -s "$plot" ] || gnuplot -e "set terminal png size 800,400; set output '$plot'; set key off; plot '$samples' using 1:2 skip 1 with lines" 2>/dev/null

echo
echo "soak: ran $((ran / 60)) min $((ran % 60)) s of $minutes min; $games games ended" \
    "($(grep -c 'Autoplay: victory after' "$log") won, $(grep -c 'Autoplay: death after' "$log") lost)"
echo "  minute   RSS MiB   games"
awk -F'\t' 'NR > 1 && ($1 % 60 < 10 || NR == 2) { printf "  %6.1f   %7.1f   %5d\n", $1 / 60, $2, $3 }' "$samples"
echo "  RSS at the end of the first game: $(awk -v k="${first_game_rss:-0}" 'BEGIN { printf "%.1f", k / 1024 }') MiB;" \
    "at the end: $(awk -v k="${last_rss:-0}" 'BEGIN { printf "%.1f", k / 1024 }') MiB; growth $growth"
echo "  sanitizer reports: $(grep -Ec 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log");" \
    "validation errors: $(grep -Ec 'Validation Error|VUID-' "$log");" \
    "validation warnings: $(grep -Ec 'Validation (Performance )?Warning' "$log"); exit status $status"
echo "  samples $samples, plot $plot, log $log"
if [ ${#failures[@]} -gt 0 ]; then
    echo "soak: FAILED: $(printf '%s; ' "${failures[@]}" | sed 's/; $//')" >&2
    exit 1
fi
echo "soak: ok"
