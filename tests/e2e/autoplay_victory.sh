#!/usr/bin/env bash
# Autoplay wins a seeded dungeon that has a treasure room and a healing room, under the validation layer:
# the log shows the chest opened (the sword upgraded) and the boss killed, the screenshot shows the
# victory title, and the bot quits with status 0 after its one game. Seed 113 keeps the walk short: the
# chest is six doorways from the spawn and the boss two more, and the healing room lies beside the way.
source "$(dirname "$0")/lib.sh"
e2e_init autoplay_victory

E2E_WORKDIR="$E2E_ARTIFACTS/work"
mkdir -p "$E2E_WORKDIR"
ln -s "$E2E_REPO/assets" "$E2E_WORKDIR/assets"
printf 'width=320\nheight=180\n' >"$E2E_WORKDIR/config.txt"

E2E_GAME_ARGS=(--autoplay --seed 113)
e2e_start "${E2E_VALIDATION[@]}"
e2e_wait_window 180
e2e_wait_log "Dungeon seed: 113" 60
e2e_wait_log "Autoplay: chest opened, sword upgraded" 1500
e2e_wait_log "Autoplay: victory after" 1500
# The victory screen stays up for a moment before the bot quits.
shot="$(e2e_shot_window victory)"
gold="$(e2e_fraction "$shot" 147x40+87+67 'r > 0.6 && g > 0.45 && b < 0.35')"
red="$(e2e_fraction "$shot" 147x40+87+67 'r > 0.5 && g < 0.2 && b < 0.2')"
[ "$(e2e_gt "$gold" 0.03)" = 1 ] || e2e_fail "no gold victory title on the screen (gold fraction $gold)"
[ "$(e2e_gt "$red" "$gold")" = 0 ] || e2e_fail "the title is red: a game-over screen (red $red, gold $gold)"

e2e_wait_exit 120
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS after the bot's one game"
grep -q "Autoplay: boss killed" "$E2E_LOG" || e2e_fail "the boss kill is not in the log"
for room in treasure_room healing_room; do
    grep -q "Loading .obj file assets/models/rooms/special_rooms/$room.obj" "$E2E_LOG" ||
        e2e_fail "the dungeon has no $room"
done
grep -q "Autoplay: finished 1 games (1 won, 0 lost)" "$E2E_LOG" || e2e_fail "no closing line of the bot"
# The first game's hints: the chest's comes as the bot reaches the closed chest and goes once it is open.
shown="$(grep -n 'Hint shown: E: open the chest' "$E2E_LOG" | head -n 1 | cut -d: -f1)"
done_="$(grep -n 'Hint done: E: open the chest' "$E2E_LOG" | head -n 1 | cut -d: -f1)"
opened="$(grep -n 'Autoplay: chest opened' "$E2E_LOG" | head -n 1 | cut -d: -f1)"
[ -n "$shown" ] || e2e_fail "no chest hint by the chest"
[ -n "$done_" ] && [ "$done_" -gt "$shown" ] || e2e_fail "the chest hint did not go after it came"
[ "$shown" -lt "$opened" ] || e2e_fail "the chest hint came after the chest was opened"
# The finished game's summary: one log line, and the same game as the one line of the records file,
# which the test keeps in its own data folder.
summary="$(grep -Eo 'Run summary: victory in [0-9:]+ \([0-9.]+ s\), [0-9]+ enemies killed[^$]*' "$E2E_LOG")" ||
    e2e_fail "no summary line for the victory"
# Every kill the bot logged is in the summary, and the boss's at least besides.
seen="$(grep -c 'enemy killed' "$E2E_LOG")"
kills="$(grep -Eo '[0-9]+ enemies killed' <<<"$summary" | grep -Eo '^[0-9]+')"
[ "$kills" -ge "$seen" ] && [ "$kills" -ge 1 ] ||
    e2e_fail "the summary counts $kills kills, the bot logged $seen: $summary"
[[ "$summary" == *"chest opened, seed 113"* ]] || e2e_fail "the summary misses the chest or the seed: $summary"
records="$E2E_ARTIFACTS/data/mirefell/records.txt"
[ -f "$records" ] || e2e_fail "no records file at $records"
line="$(grep -v '^#' "$records")"
[ "$(printf '%s\n' "$line" | wc -l)" = 1 ] || e2e_fail "the records file does not hold one game: $line"
[[ "$line" =~ outcome=victory\ seconds=[0-9]+\.[0-9]{3}\ kills=$kills\ .*chest=yes\ seed=113 ]] ||
    e2e_fail "the records file does not hold the victory: $line"
grep -q "new best" <<<"$summary" || e2e_fail "the first victory in a new records file is not a new best: $summary"
e2e_check_no_validation_errors
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
echo "autoplay_victory: ok ($(grep -o 'victory after [0-9.]* s' "$E2E_LOG"), $kills enemies killed; $summary)"
