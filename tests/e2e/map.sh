#!/usr/bin/env bash
# The dungeon map with real input: Tab shows it over the running game (the spawn room highlighted, the
# player's arrow on it), walking on with the map open carries the player into the next room (the game
# keeps running, and the map then shows the spawn as a visited room beside the highlighted one), and Tab
# hides it again, leaving the view as it was without the map. Judged from screenshots of the game window,
# by counting the pixels of the map sprites' flat colours.
source "$(dirname "$0")/lib.sh"
e2e_init map

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=640\nheight=360\n' >"$E2E_WORKDIR/config.txt"

# Colours of the sheet's map sprites (tools/assetgen/MapIcons.cpp): the rim of the player's room tile, the
# rim of another visited room's tile, the player's arrow.
CURRENT_RIM="rgb(250,204,82)"
VISITED_RIM="rgb(184,171,148)"
ARROW="rgb(255,237,153)"

# Pixels of an image within a small distance of a colour, in the middle 160 x 120 of the game window.
# With one or two rooms known the map is centred and larger than that, so the middle shows the map over
# its darkened backdrop, where no lit stone can pass for a tile's rim.
count_colour() {
    convert "$1" -crop "$GEOMETRY" +repage -gravity center -crop 160x120+0+0 +repage -fuzz 2% \
        -fill white -opaque "$2" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

e2e_start
e2e_wait_window 180
e2e_wait_world 1 180
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
GEOMETRY="${WIDTH}x${HEIGHT}+${X}+${Y}"
sleep 2
e2e_running || e2e_fail "the game stopped on its own"
plain="$(e2e_shot 1-without-map)"
[ "$(count_colour "$plain" "$CURRENT_RIM")" -lt 20 ] || e2e_fail "map colours on screen before Tab"

e2e_key Tab
e2e_wait_log "Map shown" 30
sleep 2
shown="$(e2e_shot 2-map-spawn)"
current="$(count_colour "$shown" "$CURRENT_RIM")"
arrow="$(count_colour "$shown" "$ARROW")"
[ "$current" -ge 100 ] || e2e_fail "no highlighted room tile on the map ($current pixels)"
[ "$arrow" -ge 30 ] || e2e_fail "no player arrow on the map ($arrow pixels)"
# The map is centred: the middle of the window is the spawn room's tile or the arrow on it.
centre="$(convert "$shown" -crop "$GEOMETRY" +repage -gravity center -crop 8x8+0+0 +repage -format '%[fx:mean]' info:)"
[ "$(e2e_gt "$centre" 0.3)" = 1 ] || e2e_fail "the middle of the window is dark ($centre): the map is not centred"

# Walk east through the spawn room's doorway with the map open, until the player enters the next cell.
e2e_walk_to_next_cell " with the map open"
sleep 2
walked="$(e2e_shot 3-map-walked)"
visited="$(count_colour "$walked" "$VISITED_RIM")"
[ "$visited" -ge 100 ] || e2e_fail "the spawn room is not shown as visited after walking on ($visited pixels)"
[ "$(count_colour "$walked" "$CURRENT_RIM")" -ge 100 ] || e2e_fail "no highlighted room after walking on"

e2e_key Tab
e2e_wait_log "Map hidden" 30
sleep 2
hidden="$(e2e_shot 4-map-hidden)"
# The map draws its rims and the arrow together, so the two yellows tell whether it is still there.
# The visited rim's beige is left out here: without the map's dark backdrop, stone or an enemy's horns
# close to the torch come within a hair of it.
for colour in "$CURRENT_RIM" "$ARROW"; do
    n="$(count_colour "$hidden" "$colour")"
    [ "$n" -lt 20 ] || e2e_fail "map colour $colour still on screen after the second Tab ($n pixels)"
done

e2e_running || e2e_fail "the game stopped during play"
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "map: ok (room tile $current px, arrow $arrow px; walked ${E2E_WALKED} s; visited tile $visited px)"
