#!/usr/bin/env bash
# Runs one fuzz target for a given time: run.sh BUILD_DIR TARGET SECONDS (./dev fuzz calls it inside the
# build environment). The corpus grows in BUILD_DIR/corpus/TARGET and is kept between runs; it starts
# from the hand-made seeds in tests/fuzz/seeds/TARGET, seeds taken from assets/, and the stored
# regressions. A crashing input lands in BUILD_DIR/findings/TARGET/: reduce it, then keep it under
# tests/fuzz/regressions/TARGET/ so the unit suite replays it.
set -euo pipefail
build="$1" target="$2" seconds="$3"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"
cd "$repo"

binary="$build/fuzz_$target"
[ -x "$binary" ] || { echo "unknown fuzz target '$target' (config, obj, shader_cache, png, layout)" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "SECONDS must be a whole number, not '$seconds'" >&2; exit 2; }

corpus="$build/corpus/$target" assetSeeds="$build/asset-seeds/$target" findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
rm -rf "$assetSeeds" && mkdir -p "$assetSeeds"
options=()
case "$target" in
  config) cp config.txt "$assetSeeds/" ;;
  obj)
    # Each small model with its material library, joined by a zero byte as the target reads them.
    while IFS= read -r model; do
      library="$(sed -n 's/^mtllib[[:space:]]\{1,\}//p' "$model" | head -n 1 | tr -d '\r')"
      { cat "$model"; printf '\0'; [ -z "$library" ] || cat "$(dirname "$model")/$library" 2>/dev/null || true; } \
        >"$assetSeeds/$(basename "$model")"
    done < <(find assets -name '*.obj' -size -16k)
    options+=(-dict=tests/fuzz/obj.dict)
    ;;
  shader_cache)
    # The shaders as the cache would hold them.
    for source in assets/shaders/*.glsl; do
      stage="$(basename "$source" .glsl)"; stage="${stage##*.}"
      glslc --target-env=vulkan1.4 -fshader-stage="$stage" -o "$assetSeeds/$(basename "$source").spv" "$source"
    done
    ;;
  png)
    find assets -name '*.png' -size -8k -exec cp {} "$assetSeeds/" \;
    options+=(-dict=tests/fuzz/png.dict)
    ;;
  layout)
    # The shipped catalogue's model counts behind seed 0.
    counts=""
    for folder in I_rooms L_rooms T_rooms X_rooms dead_ends; do
      n=$(find "assets/models/rooms/$folder" -maxdepth 1 -name '*.obj' | wc -l)
      counts+="$(printf '\\x%02x' $((n - 1)))"
    done
    printf "\\x00\\x00\\x00\\x00$counts" >"$assetSeeds/shipped_catalogue"
    ;;
esac

seedDirs=("$assetSeeds")
for dir in "tests/fuzz/seeds/$target" "tests/fuzz/regressions/$target"; do
  [ -d "$dir" ] && seedDirs+=("$dir")
done
# Stack traces with file and line: the sanitizers fall back to addr2line when llvm-symbolizer is absent.
command -v llvm-symbolizer >/dev/null || export ASAN_SYMBOLIZER_PATH=/usr/bin/addr2line
# -timeout: an input that takes this long is a hang, and a hang is a finding.
exec "$binary" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
  -artifact_prefix="$findings/" "${options[@]}" "$corpus" "${seedDirs[@]}"
