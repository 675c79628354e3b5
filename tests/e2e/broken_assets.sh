#!/usr/bin/env bash
# A broken install ends with one clear fatal line that names the broken file, and exit status 1: never a
# crash, a hang, or a game that runs on without a part of itself. Each case copies assets/ into a fresh
# folder (the game reads assets/ from its working directory), breaks one file there and starts the game.
source "$(dirname "$0")/lib.sh"
e2e_init broken_assets

# Turns every matching file under the copy into 3,000 random bytes.
randomise() { head -c 3000 /dev/urandom >"$1"; }

# name | how to break the copy (run inside it) | the fatal line (extended regular expression)
CASES=(
  "missing_obj|rm assets/models/sword.obj|Failed to load \.obj file assets/models/sword\.obj: the file does not exist"
  "random_room_obj|randomise assets/models/rooms/special_rooms/spawn_room.obj|Failed to load \.obj file assets/models/rooms/special_rooms/spawn_room\.obj: line [0-9]+ is not OBJ: "
  "obj_without_triangles|sed -i '/^f /d' assets/models/chest_base.obj|Failed to load \.obj file assets/models/chest_base\.obj: it holds no triangles"
  "obj_with_foreign_line|echo 'PK this is a zip archive' >>assets/models/torch.obj|Failed to load \.obj file assets/models/torch\.obj: line [0-9]+ is not OBJ: \"PK this is a zip archive\""
  "missing_mtl|rm assets/models/models.mtl|Failed to load \.obj file assets/models/[a-z_]+\.obj: material library assets/models/models\.mtl: the file does not exist"
  "random_mtl|randomise assets/models/rooms/props.mtl|Failed to load \.obj file assets/models/rooms/[a-z_]+\.obj: material library assets/models/rooms/props\.mtl: line [0-9]+ is not MTL: "
  "missing_png|rm assets/textures/spritesheet.png|The specified file assets/textures/spritesheet\.png does not exist\."
  "random_model_png|randomise assets/models/textures/sword_grip.png|Failed to load texture file: assets/models/textures/sword_grip\.png"
  "shader_syntax_error|echo 'this is not glsl' >>assets/shaders/phong.frag.glsl|Failed to compile shader \(assets/shaders/phong\.frag\.glsl\): assets/shaders/phong\.frag\.glsl:[0-9]+: error: "
  "missing_font|rm assets/fonts/GeistMono-Regular.ttf|Failed to initialize ImGui: the font file assets/fonts/GeistMono-Regular\.ttf does not exist"
  "random_font|randomise assets/fonts/GeistMono-Regular.ttf|Failed to initialize ImGui: the font file assets/fonts/GeistMono-Regular\.ttf is not a usable TrueType font: it does not start with a TrueType or OpenType signature"
  "cut_short_font|truncate -s 100000 assets/fonts/GeistMono-Regular.ttf|Failed to initialize ImGui: the font file assets/fonts/GeistMono-Regular\.ttf is not a usable TrueType font: its table \"glyf\" ends at byte [0-9]+, past the end of the file \(100000 bytes\)"
  "empty_room_folder|rm assets/models/rooms/T_rooms/*.obj|Could not generate the dungeon: Room folder assets/models/rooms/T_rooms holds no \.obj room model"
)

plain() { sed 's/\x1b\[[0-9;]*m//g' "$E2E_LOG"; }

E2E_WORKDIR=""
cleanup_copy() { [ -n "$E2E_WORKDIR" ] && rm -rf "$E2E_WORKDIR"; }
trap 'cleanup_copy; e2e_cleanup' EXIT

for entry in "${CASES[@]}"; do
    IFS='|' read -r name breakage expected <<<"$entry"
    E2E_WORKDIR="$(mktemp -d)"
    # -a keeps the times, so the shader caches stay newer than their sources unless a case edits one.
    cp -a "$E2E_REPO/assets" "$E2E_REPO/config.txt" "$E2E_WORKDIR/"
    (cd "$E2E_WORKDIR" && eval "$breakage") || e2e_fail "$name: could not break the copy ($breakage)"
    E2E_LOG="$E2E_ARTIFACTS/$name.log"
    e2e_start
    e2e_wait_exit 120
    [ "$E2E_STATUS" = 1 ] || e2e_fail "$name: exit status $E2E_STATUS (expected 1)"
    criticals="$(plain | grep -c '^\[critical\]')"
    [ "$criticals" = 1 ] || e2e_fail "$name: $criticals critical lines (expected exactly one)"
    plain | grep -Eq "^\[critical\] $expected" ||
        e2e_fail "$name: the fatal line is not /$expected/: $(plain | grep '^\[critical\]')"
    echo "broken_assets: $name: $(plain | grep '^\[critical\]' | cut -c1-160)"
    cleanup_copy
    E2E_WORKDIR=""
done

# The log pattern is set before config.txt is read: its warning reads like every other line.
E2E_WORKDIR="$(mktemp -d)"
cp -a "$E2E_REPO/assets" "$E2E_WORKDIR/"
printf 'width=wide\nheight=720\n' >"$E2E_WORKDIR/config.txt"
E2E_LOG="$E2E_ARTIFACTS/config_warning.log"
e2e_start
e2e_wait_window
e2e_stop_escape
[ "$E2E_STATUS" = 0 ] || e2e_fail "config_warning: exit status $E2E_STATUS"
plain | head -n 1 | grep -qx '\[warning\] config.txt: ignoring width=wide (not a 32-bit integer)' ||
    e2e_fail "config_warning: the first line is not the patterned warning: $(plain | head -n 1)"
echo "broken_assets: ok"
