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
# Before Tab: the lit room is drawn, and none of the map's colours is on it.
e2e_wait_lit_picture e2e_shot 60 1 "no lit picture before Tab"
plain="$E2E_LIT_SHOT"
[ "$(count_colour "$plain" "$CURRENT_RIM")" -lt 20 ] || e2e_fail "map colours on screen before Tab"

e2e_key Tab
e2e_wait_log "Map shown" 30
map_shown() {
    shown="$(e2e_shot 2-map-spawn)"
    current="$(count_colour "$shown" "$CURRENT_RIM")"
    arrow="$(count_colour "$shown" "$ARROW")"
    E2E_DETAIL="highlighted room tile $current pixels, player arrow $arrow pixels"
    [ "$current" -ge 100 ] && [ "$arrow" -ge 30 ]
}
e2e_until 30 0.5 "no highlighted room tile (100 pixels) and player arrow (30) on the map" map_shown
# The map is centred: the middle of the window is the spawn room's tile or the arrow on it.
centre="$(convert "$shown" -crop "$GEOMETRY" +repage -gravity center -crop 8x8+0+0 +repage -format '%[fx:mean]' info:)"
[ "$(e2e_gt "$centre" 0.3)" = 1 ] || e2e_fail "the middle of the window is dark ($centre): the map is not centred"

# Walk east through the spawn room's doorway with the map open, until the player enters the next cell.
e2e_walk_to_next_cell " with the map open"
visited_shown() {
    walked="$(e2e_shot 3-map-walked)"
    visited="$(count_colour "$walked" "$VISITED_RIM")"
    current_after="$(count_colour "$walked" "$CURRENT_RIM")"
    E2E_DETAIL="visited tile $visited pixels, highlighted tile $current_after pixels"
    [ "$visited" -ge 100 ] && [ "$current_after" -ge 100 ]
}
e2e_until 30 0.5 "the spawn room is not shown as visited beside a highlighted room after walking on" visited_shown

e2e_key Tab
e2e_wait_log "Map hidden" 30
# The map draws its rims and the arrow together, so the two yellows tell whether it is still there.
# The visited rim's beige is left out here: without the map's dark backdrop, stone or an enemy's horns
# close to the torch come within a hair of it. The picture must be a drawn one, not a black window.
map_hidden() {
    local colour n
    hidden="$(e2e_shot 4-map-hidden)"
    E2E_DETAIL=""
    for colour in "$CURRENT_RIM" "$ARROW"; do
        n="$(count_colour "$hidden" "$colour")"
        [ "$n" -lt 20 ] || { E2E_DETAIL="map colour $colour on $n pixels"; return 1; }
    done
    local mean
    mean="$(e2e_mean "$hidden")"
    E2E_DETAIL="mean brightness $mean"
    [ "$(e2e_gt "$mean" 0.03)" = 1 ]
}
e2e_until 30 0.5 "the map is still on screen after the second Tab, or nothing lit is" map_hidden

e2e_running || e2e_fail "the game stopped during play"
e2e_stop_escape 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after Escape"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "map: ok (room tile $current px, arrow $arrow px; walked ${E2E_WALKED} s; visited tile $visited px)"
