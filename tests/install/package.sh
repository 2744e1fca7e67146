#!/usr/bin/env bash
# Builds the Debian package from the build with CPack, unpacks it into a
# temporary root and checks it as Debian and a software centre would: the
# control fields, no maintainer scripts, the file layout, an install and a
# removal by dpkg in a root of its own, lintian, the desktop entry and the
# AppStream metainfo; then starts the game from the unpacked /usr/bin link.
GAME_DIR=unused
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/installed.sh"

cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 5 "$WORK/cpack.log")"
deb="$WORK/pkg/vurtle-quimp_${VERSION}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$WORK/pkg")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vurtle-quimp ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
# Computed from what the programs link against, with versions.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libsdl2-2.0-0 libsdl2-mixer-2.0-0; do
    field Depends | tr ',' '\n' | grep -q "^ *$lib (>= " || fail "Depends lacks $lib: $(field Depends)"
done

# No maintainer scripts and no configuration files: installing creates no
# file that is not in the package's list, and removing leaves nothing.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '^\./$' | sort | tr '\n' ' ')
[ "$control" = "./control ./md5sums " ] || fail "control archive holds: $control"
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root="$WORK/root"
dpkg -x "$deb" "$root"
check_tree "$root/usr"
[ "$(readlink -f "$root/usr/games/vurtle-quimp")" = "$(readlink -f "$root/usr/$APP_DIR/vurtle-quimp")" ] ||
    fail "/usr/games/vurtle-quimp does not lead to the game"

# Installed and removed by dpkg itself, in a root of its own: removing
# leaves nothing behind but dpkg's own records.
dpkg_root="$WORK/dpkg-root"
mkdir -p "$dpkg_root"/var/lib/dpkg/{info,updates,triggers}
: >"$dpkg_root/var/lib/dpkg/status"
# dpkg looks for ldconfig and start-stop-daemon on PATH, which for an
# ordinary user on Debian leaves out the sbin folders.
in_dpkg_root() {
    PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" dpkg --root="$dpkg_root" --force-not-root --force-depends "$@" >>"$WORK/dpkg.log" 2>&1 ||
        fail "dpkg $*: $(tail -n 5 "$WORK/dpkg.log")"
}
in_dpkg_root --install "$deb"
[ -x "$dpkg_root/usr/bin/vurtle-quimp" ] || fail "dpkg --install did not install the game"
in_dpkg_root --remove vurtle-quimp
left=$(find "$dpkg_root" -mindepth 1 ! -path "$dpkg_root/var" ! -path "$dpkg_root/var/lib" ! -path "$dpkg_root/var/lib/dpkg*")
[ -z "$left" ] || fail "left behind by dpkg --remove: $left"

copyright="$root/usr/share/doc/vurtle-quimp/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "copyright does not name GPL-3.0-or-later"
# Every library comes from its own package; the game's copyright file
# covers the game's own files alone.
! grep -qi 'SDL2_mixer\|^License: Zlib' "$copyright" || fail "copyright names a library the game no longer carries"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "metainfo does not name GPL-3.0-or-later"

# One list of releases, newest first: the game's whatsnew.txt, the metainfo
# and the package's changelog agree, and the newest is this version.
releases_whatsnew=$(sed -n 's/^Version \([0-9.]*\) .*/\1/p' "$root/usr/$APP_DIR/whatsnew.txt" | tr '\n' ' ')
releases_metainfo=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/usr/share/metainfo/$APP_ID.metainfo.xml" | tr '\n' ' ')
releases_changelog=$(zcat "$root/usr/share/doc/vurtle-quimp/changelog.gz" | sed -n 's/^vurtle-quimp (\([^)]*\)).*/\1/p' | tr '\n' ' ')
[ -n "$releases_whatsnew" ] || fail "no release found in whatsnew.txt"
[ "$releases_metainfo" = "$releases_whatsnew" ] || fail "metainfo releases '$releases_metainfo', whatsnew.txt '$releases_whatsnew'"
[ "$releases_changelog" = "$releases_whatsnew" ] || fail "changelog releases '$releases_changelog', whatsnew.txt '$releases_whatsnew'"
[ "${releases_whatsnew%% *}" = "$VERSION" ] || fail "newest release ${releases_whatsnew%% *}, package $VERSION"

# Built as Debian builds its packages (dpkg-buildflags): stack protector,
# fortified libc calls, read-only relocations bound at start, position
# independent; console-sim, which is not packaged, from the build. Not
# asked: control-flow protection, as Debian 12's C start-up files carry no
# CET mark, so no program linked there has one (dpkg's own neither). Where a
# program has no call the fortified libc can check (console-sim copies only
# through libstdc++, with sizes known at run time; the pad module reads only
# into buffers of the very size it asks for) or no function a stack
# protector guards (the sound module), that check is left out for it.
while read -r program skip; do
    out=$(hardening-check --nocfprotection $skip "$program" 2>&1) || fail "hardening-check: $out"
done <<EOF
$root/usr/$APP_DIR/vurtle-quimp
$root/usr/$APP_DIR/Manual.EXE
$root/usr/$APP_DIR/modules/vq-sound-sdl.so --nofortify --nostackprotector
$root/usr/$APP_DIR/modules/vq-pad-sdl.so --nofortify
$BUILD_DIR/bin/console-sim --nofortify
EOF

# lintian fails on errors and warnings; what it warns about on purpose is
# overridden, with the reason, in packaging/lintian-overrides.
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$WORK/lintian.log")"
out=$(desktop-file-validate "$root/usr/share/applications/$APP_ID.desktop" 2>&1) && [ -z "$out" ] ||
    fail "desktop-file-validate: $out"
appstream_clean() {
    local out
    out=$(appstreamcli "$@" 2>&1) || fail "appstreamcli $*: $out"
    ! grep -q '^ *[EW]:' <<<"$out" || fail "appstreamcli $*: $out"
}
appstream_clean validate --no-net "$root/usr/share/metainfo/$APP_ID.metainfo.xml"
appstream_clean validate-tree --no-net "$root"

play_installed "$root/usr/bin/vurtle-quimp"
echo "Debian package: ok"
