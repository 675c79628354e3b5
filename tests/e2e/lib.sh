# Shared harness for end-to-end tests: a private Xvfb display, the real game binary, real X input (xdotool)
# and real screenshots (ImageMagick). Source it from a test script; $1 of the script is the game binary.
#
#   e2e_init NAME          artifacts dir, a private Xvfb display (tools/xvfb.sh; screen $E2E_SCREEN, default
#                          1280x720x24), cleanup trap
#   e2e_start_wm           start the openbox window manager on the display and wait until it manages it
#   e2e_start [ENV=V...]   start the game in the background (from the repo root, or $E2E_WORKDIR), log in $E2E_LOG;
#                          the game's own arguments come from the array E2E_GAME_ARGS
#   e2e_wait_log REGEX [S] wait until the log matches (fails after S seconds, default 120)
#   e2e_wait_window [S]    wait for the game window, focus it
#   e2e_wait_world [N] [S] wait until the world has been built N times (default 1: the first world)
#   e2e_shot NAME          screenshot of the display into the artifacts dir, prints its path
#   e2e_shot_window NAME   screenshot of the game window alone (window coordinates), prints its path
#   e2e_fraction FILE GEOM COND  fraction 0..1 of the pixels in a WxH+X+Y region meeting an fx condition
#   e2e_key KEY... / e2e_keydown KEY / e2e_keyup KEY / e2e_hold KEY S / e2e_click [BUTTON] / e2e_mousemove DX DY
#   e2e_until S STEP MSG CMD  run CMD every STEP seconds until it succeeds, fail with MSG after S seconds
#   e2e_settle SHOOT NAME [S]  screenshots until two in a row agree on a drawn picture
#   e2e_wait_exit [S]      wait for the game to end, exit status in $E2E_STATUS
#   e2e_stop_escape [S]    press Escape and wait for the exit status
#   e2e_mean FILE [GEOM]   mean brightness 0..1 of an image (or a WxH+X+Y region of it)
#   e2e_saturation FILE    mean colour saturation 0..1 of an image
#   e2e_rmse FILE FILE     root mean square difference 0..1 of two images
#   e2e_gt A B             1 when the number A is above the number B, else 0
#   e2e_fail MSG           fail the test with a message (and the end of the game log), from anywhere:
#                          also inside $(...), where a plain exit would only leave the subshell
# Every measuring helper fails the test, naming the file, when ImageMagick cannot read it or prints no
# number: a comparison must never pass on an error text.
set -uo pipefail

E2E_BIN="$(realpath "${1:?usage: test.sh path/to/mirefell}")"
E2E_REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"
source "$E2E_REPO/tools/xvfb.sh"
E2E_GAME_PID=""
E2E_WM_PID=""
E2E_STATUS=""
E2E_GAME_ARGS=()
# The game's environment for a run under the Khronos validation layer: e2e_start "${E2E_VALIDATION[@]}".
# The layer reports errors only unless told otherwise; its warnings and performance warnings are turned
# on too, or e2e_check_no_validation_warnings could never fail.
E2E_VALIDATION=(VK_INSTANCE_LAYERS=VK_LAYER_KHRONOS_validation VK_KHRONOS_VALIDATION_REPORT_FLAGS=error,warn,perf)

# The test's own shell: a failure inside a command substitution signals it, so the test ends there
# instead of going on with an empty value.
E2E_MAIN_PID=$$
trap 'exit 1' USR1

e2e_fail() {
    echo "E2E FAILURE: $*" >&2
    if [ -n "${E2E_LOG:-}" ] && [ -f "$E2E_LOG" ]; then
        echo "---- last lines of the game log ----" >&2
        tail -n 40 "$E2E_LOG" >&2
    fi
    [ "$BASHPID" = "$E2E_MAIN_PID" ] || kill -USR1 "$E2E_MAIN_PID"
    exit 1
}

# Prints $2 when it is a plain decimal number (as ImageMagick and awk print them), else fails the test
# with the message $1 and the text found.
e2e_number() {
    [[ "$2" =~ ^-?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]] || e2e_fail "$1: got '$2', not a number"
    echo "$2"
}

e2e_cleanup() {
    if [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill -TERM "$E2E_GAME_PID" 2>/dev/null
        local waited=0
        while kill -0 "$E2E_GAME_PID" 2>/dev/null && [ "$waited" -lt 25 ]; do
            sleep 0.2
            waited=$((waited + 1))
        done
        kill -KILL "$E2E_GAME_PID" 2>/dev/null
    fi
    if [ -n "$E2E_WM_PID" ]; then
        kill "$E2E_WM_PID" 2>/dev/null
        wait "$E2E_WM_PID" 2>/dev/null
    fi
    xvfb_stop
}

e2e_init() {
    local name="$1"
    E2E_ARTIFACTS="${MIREFELL_BUILD_DIR:-$E2E_REPO/build}/e2e-artifacts/$name"
    rm -rf "$E2E_ARTIFACTS"
    mkdir -p "$E2E_ARTIFACTS"
    E2E_LOG="$E2E_ARTIFACTS/game.log"
    trap e2e_cleanup EXIT
    xvfb_start "${E2E_SCREEN:-1280x720x24}" || e2e_fail "no virtual display"
    echo "e2e: display $DISPLAY, artifacts in $E2E_ARTIFACTS"
}

e2e_start_wm() {
    command -v openbox >/dev/null || e2e_fail "openbox is not installed"
    openbox --sm-disable >"$E2E_ARTIFACTS/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    # A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
    local waited=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "openbox did not start"
        [ "$waited" -ge 150 ] && e2e_fail "openbox did not take the display within 30 s"
        sleep 0.2
        waited=$((waited + 1))
    done
}

e2e_start() {
    local dir="${E2E_WORKDIR:-$E2E_REPO}"
    # The game keeps its records of finished games under XDG_DATA_HOME: the test's own folder, never
    # the home of whoever runs the tests.
    (cd "$dir" && exec env XDG_DATA_HOME="$E2E_ARTIFACTS/data" "$@" "$E2E_BIN" "${E2E_GAME_ARGS[@]}") \
        >"$E2E_LOG" 2>&1 &
    E2E_GAME_PID=$!
}

e2e_running() { kill -0 "$E2E_GAME_PID" 2>/dev/null; }

e2e_wait_log() {
    local regex="$1" timeout="${2:-120}" waited=0
    while ! grep -Eq -- "$regex" "$E2E_LOG" 2>/dev/null; do
        e2e_running || e2e_fail "the game exited before the log showed /$regex/"
        [ "$waited" -ge $((timeout * 5)) ] && e2e_fail "timed out after ${timeout}s waiting for /$regex/ in the log"
        sleep 0.2
        waited=$((waited + 1))
    done
}

# The game logs "World ready: seed N, M rooms" once the world is built, and again after every restart;
# after it the game draws the spawn room.
e2e_wait_world() {
    local count="${1:-1}" timeout="${2:-180}" waited=0
    while [ "$(grep -c '^\[info\] World ready: seed [0-9]*, [0-9]* rooms$' "$E2E_LOG" 2>/dev/null)" -lt "$count" ]; do
        e2e_running || e2e_fail "the game exited before world $count was ready"
        [ "$waited" -ge $((timeout * 5)) ] && e2e_fail "timed out after ${timeout}s waiting for world $count"
        sleep 0.2
        waited=$((waited + 1))
    done
}

e2e_window() { xdotool search --name '^Mirefell$' 2>/dev/null | head -n 1; }

e2e_wait_window() {
    local timeout="${1:-120}" waited=0 win=""
    while [ -z "$win" ]; do
        win="$(e2e_window)"
        [ -n "$win" ] && break
        e2e_running || e2e_fail "the game exited before its window appeared"
        [ "$waited" -ge $((timeout * 5)) ] && e2e_fail "no game window after ${timeout}s"
        sleep 0.2
        waited=$((waited + 1))
    done
    E2E_WINDOW="$win"
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || xdotool windowfocus "$E2E_WINDOW"
}

e2e_shot() {
    local file="$E2E_ARTIFACTS/$1.png"
    import -display "$DISPLAY" -window root "$file" 2>/dev/null && [ -s "$file" ] ||
        e2e_fail "screenshot $file failed"
    echo "$file"
}

e2e_shot_window() {
    # The swapchain's pixels only show on the root window, so the root is cropped to the game window.
    local file="$E2E_ARTIFACTS/$1.png" geometry
    geometry="$(xdotool getwindowgeometry --shell "$E2E_WINDOW" 2>/dev/null |
        awk -F= '{v[$1] = $2} END { printf "%dx%d+%d+%d", v["WIDTH"], v["HEIGHT"], v["X"], v["Y"] }')"
    [[ "$geometry" =~ ^[1-9][0-9]*x[1-9][0-9]*\+-?[0-9]+\+-?[0-9]+$ ]] ||
        e2e_fail "screenshot $file: no geometry of the game window ('$geometry')"
    import -display "$DISPLAY" -window root -crop "$geometry" +repage "$file" 2>/dev/null && [ -s "$file" ] ||
        e2e_fail "screenshot $file failed"
    echo "$file"
}

# For example: e2e_fraction shot.png 200x50+0+0 'r > 0.5 && g < 0.3' (channels 0..1).
e2e_fraction() {
    e2e_number "fraction of $2 in $1" \
        "$(convert "$1" -crop "$2" +repage -alpha off -fx "($3) ? 1 : 0" -format '%[fx:mean]' info: 2>&1 | tail -n 1)"
}

e2e_key() { xdotool key --delay 120 "$@"; }
e2e_keydown() { xdotool keydown "$1"; }
e2e_keyup() { xdotool keyup "$1"; }
e2e_click() { xdotool click "${1:-1}"; }
e2e_mousemove() { xdotool mousemove_relative -- "$1" "$2"; }
# Holds KEY down for SECONDS of wall time, as a player's hand would: input, not a wait for the game.
e2e_hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Cells the player has entered so far: the game logs "Loading Room (x, y)" for each one, the spawn cell
# (0, 0) at the start of every game included.
e2e_cells_entered() { grep -Ec 'Loading Room \(-?[0-9]+, -?[0-9]+\)' "$E2E_LOG" || true; }

# The cell the player entered last, as "(x, y)".
e2e_current_cell() { grep -Eo 'Loading Room \(-?[0-9]+, -?[0-9]+\)' "$E2E_LOG" | tail -n 1 | grep -Eo '\(.*\)'; }

# Holds W (or the key E2E_WALK_KEY names, for a game whose forward key is bound elsewhere) until the
# player enters another cell, then one second more, and releases it. The player settles at a fixed step
# per frame, so the walk's length depends on the frame rate: up to 240 s. The seconds walked are left in
# E2E_WALKED and the cell entered in E2E_CELL; $1 is added to the failure message.
e2e_walk_to_next_cell() {
    local before waited=0 from key="${E2E_WALK_KEY:-w}"
    before="$(e2e_cells_entered)"
    from="$(e2e_current_cell)"
    e2e_keydown "$key"
    while [ "$(e2e_cells_entered)" -le "$before" ]; do
        e2e_running || e2e_fail "the game stopped while walking"
        [ "$waited" -ge 240 ] && e2e_fail "the player did not leave cell ${from:-?} after walking for 240 s${1:-}"
        sleep 1
        waited=$((waited + 1))
    done
    # One step more, past the doorway (input, not a wait for the game).
    sleep 1
    e2e_keyup "$key"
    E2E_WALKED="$waited"
    E2E_CELL="$(e2e_current_cell)"
}

e2e_wait_exit() {
    local timeout="${1:-60}" waited=0
    while e2e_running; do
        [ "$waited" -ge $((timeout * 5)) ] && e2e_fail "the game did not exit within ${timeout}s"
        sleep 0.2
        waited=$((waited + 1))
    done
    wait "$E2E_GAME_PID"
    E2E_STATUS=$?
    E2E_GAME_PID=""
}

e2e_stop_escape() {
    e2e_key Escape
    e2e_wait_exit "${1:-60}"
}

e2e_mean() {
    local crop=()
    [ -n "${2:-}" ] && crop=(-crop "$2" +repage)
    e2e_number "mean brightness of $1${2:+ in $2}" \
        "$(convert "$1" "${crop[@]}" -colorspace Gray -format '%[fx:mean]' info: 2>&1)"
}

# Spread (standard deviation) 0..1 of an image's grey levels: near 0 for one flat colour.
e2e_spread() {
    e2e_number "spread of $1" "$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info: 2>&1)"
}

# Waits up to LIMIT seconds, a screenshot every STEP seconds (SHOOT is e2e_shot or e2e_shot_window), for a
# lit picture with detail: mean brightness and spread both above 0.03, not the black of an undrawn window
# nor one flat colour. Fails with MESSAGE when none comes or the game stops. Leaves the last picture and
# its figures in E2E_LIT_SHOT, E2E_LIT_MEAN and E2E_LIT_SPREAD.
e2e_wait_lit_picture() {
    local shoot="$1" limit="$2" step="$3" message="$4" waited=0
    while :; do
        E2E_LIT_SHOT="$("$shoot" running)"
        E2E_LIT_MEAN="$(e2e_mean "$E2E_LIT_SHOT")"
        E2E_LIT_SPREAD="$(e2e_spread "$E2E_LIT_SHOT")"
        [ "$(e2e_gt "$E2E_LIT_MEAN" 0.03)" = 1 ] && [ "$(e2e_gt "$E2E_LIT_SPREAD" 0.03)" = 1 ] && return 0
        e2e_running || e2e_fail "the game stopped on its own"
        [ "$waited" -ge "$limit" ] &&
            e2e_fail "$message (mean brightness $E2E_LIT_MEAN, spread $E2E_LIT_SPREAD)"
        sleep "$step"
        waited=$((waited + step))
    done
}

# Runs COMMAND (a function of the test, run in this shell so that it can leave its figures in variables)
# every STEP seconds until it succeeds; fails the test with MESSAGE and the text COMMAND left in
# E2E_DETAIL when LIMIT seconds have passed or the game has stopped. The bounded poll on the value being
# judged, instead of a fixed wait for the game.
e2e_until() {
    local limit="$1" step="$2" message="$3" started=$SECONDS
    shift 3
    E2E_DETAIL=""
    until "$@"; do
        e2e_running || e2e_fail "the game stopped: $message${E2E_DETAIL:+ ($E2E_DETAIL)}"
        [ $((SECONDS - started)) -ge "$limit" ] &&
            e2e_fail "$message after ${limit} s${E2E_DETAIL:+ ($E2E_DETAIL)}"
        sleep "$step"
    done
}

# Screenshots (SHOOT is e2e_shot or e2e_shot_window) one second apart until two in a row agree (RMSE
# below 0.01) on a drawn picture (mean brightness above 0.02): the first frames are through and the
# player has landed. Fails after LIMIT seconds (default 90). Leaves the last picture in E2E_SETTLED (also
# copied to NAME.png), the one before it in E2E_SETTLED_BEFORE.
e2e_settle() {
    local shoot="$1" name="$2" limit="${3:-90}" previous current diff mean waited=0
    previous="$("$shoot" "$name-0")"
    while :; do
        sleep 1
        waited=$((waited + 1))
        current="$("$shoot" "$name-$waited")"
        diff="$(e2e_rmse "$previous" "$current")"
        mean="$(e2e_mean "$current")"
        [ "$(e2e_gt 0.01 "$diff")" = 1 ] && [ "$(e2e_gt "$mean" 0.02)" = 1 ] && break
        e2e_running || e2e_fail "the game stopped on its own"
        [ "$waited" -ge "$limit" ] &&
            e2e_fail "no settled picture for $name (RMSE $diff between shots, mean brightness $mean)"
        previous="$current"
    done
    E2E_SETTLED_BEFORE="$previous"
    E2E_SETTLED="$E2E_ARTIFACTS/$name.png"
    cp "$current" "$E2E_SETTLED"
}

# Mean colour saturation 0..1 of an image: near 0 for the dim, warm lit rooms, high for the debug views.
e2e_saturation() {
    e2e_number "saturation of $1" \
        "$(convert "$1" -colorspace HSL -channel G -separate -format '%[fx:mean]' info: 2>&1)"
}

# Root mean square difference of two images of the same size, 0..1. compare prints "ABS (NORMALISED)"
# and exits 1 for images that differ, 2 on an error (a missing file, different sizes).
e2e_rmse() {
    local out status
    out="$(compare -metric RMSE "$1" "$2" null: 2>&1)"
    status=$?
    [ "$status" -le 1 ] || e2e_fail "could not compare $1 with $2: $out"
    e2e_number "RMSE of $1 against $2" "$(sed -nE 's/^[0-9.eE+-]+ \((.*)\)$/\1/p' <<<"$out")"
}

# Prints 1 when a > b (floating point), else 0. Both must be numbers: awk would compare an error text as
# a string, and a string sorts above any number.
e2e_gt() {
    e2e_number "left side of a comparison" "$1" >/dev/null
    e2e_number "right side of a comparison" "$2" >/dev/null
    awk -v a="$1" -v b="$2" 'BEGIN { print (a + 0 > b + 0) ? 1 : 0 }'
}

# Fails when the validation layer reported anything at error level.
e2e_check_no_validation_errors() {
    if grep -Eq 'Validation Error|VUID-' "$E2E_LOG"; then
        grep -E 'Validation Error|VUID-' "$E2E_LOG" | head -n 5 >&2
        e2e_fail "the validation layer reported errors"
    fi
}

# Fails when the validation layer reported any warning (a clean start-up has none).
e2e_check_no_validation_warnings() {
    if grep -Eq 'Validation (Performance )?Warning' "$E2E_LOG"; then
        grep -E 'Validation (Performance )?Warning' "$E2E_LOG" | head -n 5 >&2
        e2e_fail "the validation layer reported warnings"
    fi
}
