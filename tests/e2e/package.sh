#!/usr/bin/env bash
# The game as a player gets it: the Debian package is built and checked (lintian, the desktop entry,
# the AppStream data), then installed with apt into an overlay of a clean Debian 13 root that never
# had the build dependencies. There an ordinary user with an empty home, in a folder without assets/,
# plays the timedemo on Xvfb: the shader caches land in ~/.cache/mirefell, ~/.config/mirefell/config.txt
# is read, and nothing under /usr or the working folder changes. Removing the package leaves none of
# its files. The clean root is made once (tools/player-root) and kept; the overlay goes after each run.
source "$(dirname "$0")/lib.sh"

# The mounts of this test live in a mount namespace of its own and end with it. They are made private;
# inside the build root "/" is no mount point whose propagation could be set, and there the mounts
# around are private already.
if [ -z "${MIREFELL_PACKAGE_TEST_NS:-}" ]; then
    propagation=private
    unshare --mount --propagation private true 2>/dev/null || propagation=unchanged
    exec env MIREFELL_PACKAGE_TEST_NS=1 unshare --mount --propagation "$propagation" -- bash "$0" "$@"
fi

BUILD="${MIREFELL_BUILD_DIR:-$E2E_REPO/build}"
PLAYER_ROOT="${MIREFELL_PLAYER_ROOT:-/var/cache/mirefell/player}"
E2E_ARTIFACTS="$BUILD/e2e-artifacts/package"
E2E_LOG="$E2E_ARTIFACTS/game.log"
PLAYER_UID=4242
rm -rf "$E2E_ARTIFACTS"
mkdir -p "$E2E_ARTIFACTS"

step_start=$(date +%s)
step() {
    local now; now=$(date +%s)
    echo "package: $1 ($((now - step_start)) s)"
    step_start=$now
}

# ---- the package and its metadata ----
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$E2E_ARTIFACTS/deb" >"$E2E_ARTIFACTS/cpack.log" 2>&1 ||
    { cat "$E2E_ARTIFACTS/cpack.log" >&2; e2e_fail "cpack failed"; }
DEB="$(ls "$E2E_ARTIFACTS"/deb/mirefell_*_amd64.deb 2>/dev/null | head -n 1)"
[ -n "$DEB" ] || e2e_fail "no mirefell_VERSION_amd64.deb in $E2E_ARTIFACTS/deb"
step "built $(basename "$DEB")"

control="$(dpkg-deb -f "$DEB")"
echo "$control" >"$E2E_ARTIFACTS/control"
grep -qx 'Section: games' <<<"$control" || e2e_fail "the package is not in section games"
grep -q '^Depends:.*libvulkan1' <<<"$control" || e2e_fail "the package does not depend on the Vulkan loader"
grep -q '^Depends:.*libsdl3' <<<"$control" || e2e_fail "dpkg-shlibdeps found no library dependencies"
grep -q '^Recommends:.*mesa-vulkan-drivers' <<<"$control" || e2e_fail "the software Vulkan driver is not recommended"

extract="$E2E_ARTIFACTS/contents"
dpkg-deb -x "$DEB" "$extract"
for file in usr/games/mirefell usr/share/games/mirefell/shaders/ui.vert.glsl usr/share/man/man6/mirefell.6.gz \
    usr/share/doc/mirefell/copyright usr/share/icons/hicolor/256x256/apps/mirefell.png; do
    [ -f "$extract/$file" ] || e2e_fail "the package lacks /$file"
done
[ -z "$(find "$extract" -name '*.spv' -o -name '*.tmp')" ] || e2e_fail "the package carries shader caches"
for size in 16 32 48 64 128 256; do
    got="$(identify -format '%wx%h' "$extract/usr/share/icons/hicolor/${size}x${size}/apps/mirefell.png" 2>/dev/null)"
    [ "$got" = "${size}x${size}" ] || e2e_fail "icon ${size}x${size} is '$got'"
done
desktop-file-validate "$extract/usr/share/applications/mirefell.desktop" >"$E2E_ARTIFACTS/desktop-file-validate.txt" 2>&1 ||
    { cat "$E2E_ARTIFACTS/desktop-file-validate.txt" >&2; e2e_fail "desktop-file-validate failed"; }
appstreamcli validate --no-net "$extract"/usr/share/metainfo/*.metainfo.xml >"$E2E_ARTIFACTS/appstream.txt" 2>&1 ||
    { cat "$E2E_ARTIFACTS/appstream.txt" >&2; e2e_fail "appstreamcli validate failed"; }
lintian --fail-on error --tag-display-limit 0 "$DEB" >"$E2E_ARTIFACTS/lintian.txt" 2>&1 ||
    { cat "$E2E_ARTIFACTS/lintian.txt" >&2; e2e_fail "lintian reports errors"; }
sed 's/^/lintian: /' "$E2E_ARTIFACTS/lintian.txt"
step "lintian, desktop-file-validate and appstreamcli validate passed"

# ---- the player's machine: an overlay of the kept clean root ----
bash "$E2E_REPO/tools/player-root" "$PLAYER_ROOT" || e2e_fail "no player root"
step "player root ready"
work="$(mktemp -d /var/tmp/mirefell-package.XXXXXX)"
root="$work/root"
cleanup() {
    xvfb_stop
    # Only once nothing is mounted below it may the overlay's folder go: /dev is bound in there.
    if umount -R "$root" 2>/dev/null || ! mountpoint -q "$root"; then
        findmnt -R "$root" >/dev/null 2>&1 || rm -rf "$work"
    fi
}
trap cleanup EXIT
mkdir -p "$work/upper" "$work/overlay-work" "$root"
mount -t overlay overlay -o "lowerdir=$PLAYER_ROOT,upperdir=$work/upper,workdir=$work/overlay-work" "$root" ||
    e2e_fail "cannot mount an overlay of $PLAYER_ROOT"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --bind "$PLAYER_ROOT-debs" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }

cp "$DEB" "$root/tmp/"
# The overlay is thrown away after the run: dpkg need not wait for each file to reach the disk.
install_package() {
    in_root apt-get install -y -q -o Dpkg::Options::=--force-unsafe-io "/tmp/$(basename "$DEB")" \
        >>"$E2E_ARTIFACTS/apt.log" 2>&1
}
# The root's package lists are those of the day it was made: when the archive has moved on, fetch them
# again (into the overlay only).
install_package || { in_root apt-get update -q >>"$E2E_ARTIFACTS/apt.log" 2>&1 && install_package; } ||
    { tail -n 30 "$E2E_ARTIFACTS/apt.log" >&2; e2e_fail "apt-get install of the package failed"; }
in_root dpkg-query -W -f='${Status}' mesa-vulkan-drivers 2>/dev/null | grep -q 'install ok installed' ||
    e2e_fail "the recommended software Vulkan driver was not installed"
step "installed with apt-get install ./$(basename "$DEB")"

version="$(in_root mirefell --version)" || e2e_fail "mirefell --version failed"
echo "package: $version"
[[ "$version" =~ ^mirefell\ [0-9]+\.[0-9]+\.[0-9]+ ]] || e2e_fail "unexpected version line '$version'"

# ---- a player: an empty home holding only their settings, a working folder without assets/ ----
in_root useradd --uid "$PLAYER_UID" --user-group --no-create-home --home-dir /home/player --shell /bin/sh player ||
    e2e_fail "useradd failed"
mkdir -p "$root/home/player/.config/mirefell" "$root/srv/play" "$root/run/user/$PLAYER_UID"
printf 'vsync=false\nrender_scale=0.5\n' >"$root/home/player/.config/mirefell/config.txt"
chown -R "$PLAYER_UID:$PLAYER_UID" "$root/home/player" "$root/srv/play" "$root/run/user/$PLAYER_UID"
chmod 700 "$root/run/user/$PLAYER_UID"
as_player() {
    chroot --userspec="$PLAYER_UID:$PLAYER_UID" "$root" /usr/bin/env -i HOME=/home/player \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/games XDG_RUNTIME_DIR="/run/user/$PLAYER_UID" LANG=C.UTF-8 \
        ${XVFB_PID:+DISPLAY="$DISPLAY"} /bin/sh -c 'cd /srv/play && exec "$@"' sh "$@"
}
listing() { in_root find /usr /srv/play -printf '%p %y %s %T@ %m %U:%G %l\n' | sort; }

# A data folder that is not there: one line naming it, status 1, no window.
as_player mirefell --data /nowhere >"$E2E_ARTIFACTS/no-data.log" 2>&1
status=$?
[ "$status" = 1 ] || e2e_fail "--data /nowhere ended with status $status"
grep -q '^\[critical\] No game data found (looked in /nowhere)$' "$E2E_ARTIFACTS/no-data.log" ||
    { cat "$E2E_ARTIFACTS/no-data.log" >&2; e2e_fail "--data /nowhere did not name the folder"; }

# The root's own X server (tools/xvfb.sh), run inside the root so that its socket is in the root's /tmp;
# it picks a display number no other server holds.
XVFB_LOG="$E2E_ARTIFACTS/xvfb.log" xvfb_start 640x360x24 chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin ||
    { cat "$E2E_ARTIFACTS/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }

listing >"$E2E_ARTIFACTS/before.txt"
as_player timeout 900 mirefell --timedemo --width 320 --height 180 >"$E2E_LOG" 2>&1
status=$?
listing >"$E2E_ARTIFACTS/after.txt"
step "timedemo played as an ordinary user"
[ "$status" = 0 ] || e2e_fail "the timedemo ended with status $status"
grep -q 'vsync=false: present mode' "$E2E_LOG" || e2e_fail "the settings in ~/.config/mirefell/config.txt were not read"
grep -Eq '^\[(error|critical)\]' "$E2E_LOG" && e2e_fail "error lines in the log"
diff -u "$E2E_ARTIFACTS/before.txt" "$E2E_ARTIFACTS/after.txt" >&2 || e2e_fail "the game changed files under /usr or its working folder"
shaders=$(find "$root/usr/share/games/mirefell/shaders" -name '*.glsl' | wc -l)
caches=$(find "$root/home/player/.cache/mirefell/shaders" -name '*.spv' 2>/dev/null | wc -l)
echo "package: $caches shader caches for $shaders sources under ~/.cache/mirefell/shaders"
[ "$caches" -ge 10 ] && [ "$caches" -le "$shaders" ] || e2e_fail "$caches shader caches under ~/.cache/mirefell"
# Nothing in the home beyond the game's own folders (Mesa keeps its own shader cache beside ours).
stray="$(cd "$root/home/player" && find . -mindepth 1 | grep -Ev '^\./\.(cache|config)$|^\./\.cache/mirefell(/|$)|^\./\.config/mirefell(/|$)|^\./\.cache/mesa_shader_cache' || true)"
[ -z "$stray" ] || e2e_fail "the game wrote into the home: $stray"

# ---- removal leaves nothing of the package ----
in_root dpkg -L mirefell >"$E2E_ARTIFACTS/files.txt" || e2e_fail "dpkg -L mirefell failed"
in_root apt-get remove -y -q mirefell >>"$E2E_ARTIFACTS/apt.log" 2>&1 || e2e_fail "apt-get remove failed"
while read -r path; do
    [ "$path" = /. ] && continue
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    # A folder that is still there must belong to another package (/usr/share, /usr/games, ...).
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
    e2e_fail "$path is left after removing the package"
done <"$E2E_ARTIFACTS/files.txt"
step "removed without a trace"
echo "package: ok"
