#!/usr/bin/env bash
# Writes the README's pictures into docs/screenshots/ from one fixed game, so they always show the game
# as it is built: seed 1, the bot playing, a 640 x 360 window on the display's Vulkan device (lavapipe
# under ./dev). Run it as `./dev screenshots`; $1 is the game binary.
#
#   explore.png     the first room, a few seconds in
#   fight.png       the moment of a hit: a frame is taken as soon as the log shows a landed blow, and of
#                   those the one with the most spark light and red at the screen's edge is kept
#   map.png         the map (Tab) after the fights
#   debug-view.png  the debug view (K)
#
# The frames and the game's log stay in build/e2e-artifacts/screenshots/.
source "$(dirname "$0")/../tests/e2e/lib.sh"

OUT="$E2E_REPO/docs/screenshots"
FIGHT_SECONDS="${FIGHT_SECONDS:-150}" # frames are taken for at most this long
KILLS_WANTED=6                       # ... or until the bot has killed this many enemies

E2E_SCREEN=640x360x24
e2e_init screenshots
E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR" "$OUT"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=640\nheight=360\n' >"$E2E_WORKDIR/config.txt"
E2E_GAME_ARGS=(--seed 1 --autoplay)

# How much a frame looks like a hit: the share of its pixels near the orange of flying sparks (the torch's
# flame has it too, but in every frame alike),
# plus three times how much redder than grey the top edge is (the damage vignette, a hit taken; the health
# bar sits at the bottom).
# Whole-image operations only: a per-pixel -fx would take longer than the sparks live.
hit_score() {
    local sparks edge
    sparks="$(convert "$1" -fuzz 15% -fill white -opaque 'rgb(255,160,70)' -fill black +opaque white \
        -format '%[fx:mean]' info: 2>/dev/null)"
    edge="$(convert "$1" -crop 100%x10%+0+0 +repage -format '%[fx:mean.r - (mean.g + mean.b) / 2]' info: 2>/dev/null)"
    e2e_number "spark share of $1" "$sparks" >/dev/null
    e2e_number "edge redness of $1" "$edge" >/dev/null
    awk -v s="$sparks" -v e="$edge" 'BEGIN { printf "%.6f\n", 10 * s + 3 * (e > 0 ? e : 0) }'
}

e2e_start
e2e_wait_window 180
e2e_wait_world 1 180
sleep 5
cp "$(e2e_shot_window explore)" "$OUT/explore.png"
echo "screenshots: explore.png"

best=""
best_score=0
started=$SECONDS
shot=0
blows=0
while [ $((SECONDS - started)) -lt "$FIGHT_SECONDS" ] &&
    [ "$(grep -c 'Autoplay: enemy killed' "$E2E_LOG")" -lt "$KILLS_WANTED" ]; do
    e2e_running || e2e_fail "the game stopped before the fights were taken"
    # The sparks live 0.3 s: poll the log often and take the frame at once when a new blow lands.
    landed="$(grep -c '^\[info\] Blow landed at' "$E2E_LOG")"
    if [ "$landed" -le "$blows" ]; then
        sleep 0.02
        continue
    fi
    blows="$landed"
    frame="$(e2e_shot_window "fight-$shot")"
    score="$(e2e_number "hit score of $frame" "$(hit_score "$frame")")"
    if [ "$(e2e_gt "$score" "$best_score")" = 1 ]; then
        [ -n "$best" ] && rm -f "$best"
        best="$frame"
        best_score="$score"
    else
        rm -f "$frame"
    fi
    shot=$((shot + 1))
done
[ -n "$best" ] || e2e_fail "no frame of the $shot taken after $blows landed blows shows a hit"
cp "$best" "$OUT/fight.png"
echo "screenshots: fight.png ($(basename "$best"), hit score $best_score of $shot frames taken at landed blows)"

e2e_key Tab
e2e_wait_log "Map shown" 30
sleep 2
cp "$(e2e_shot_window map)" "$OUT/map.png"
e2e_key Tab
e2e_wait_log "Map hidden" 30
echo "screenshots: map.png"

e2e_key k
sleep 3
cp "$(e2e_shot_window debug-view)" "$OUT/debug-view.png"
echo "screenshots: debug-view.png"
e2e_stop_escape 30
echo "screenshots: written to $OUT"
