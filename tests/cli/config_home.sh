#!/usr/bin/env bash
# Where the game puts its settings for each XDG_CONFIG_HOME and HOME: a
# relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say,
# and ~/.config is used; without HOME, or with a relative one, the home is
# the user database's, as the XDG tools have it (the test's own database,
# through nss_wrapper), never the root folder. The game runs on Qt's
# offscreen platform and writes the four keys back as it starts; it is
# ended once the file is there.
set -uo pipefail
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
nss_wrapper=$(find /usr/lib /usr/lib64 -name libnss_wrapper.so 2>/dev/null | head -n 1)
[ -n "$nss_wrapper" ] || { echo "FAIL: no libnss_wrapper.so: install libnss-wrapper"; exit 1; }

# where XDG_CONFIG_HOME [HOME]: the settings file must appear at `where`,
# under the case's own folder, and nowhere else in it. HOME is home, the
# case's, unless given; "unset" unsets it. The user database gives the
# user the home userdb.
# A game built with AddressSanitizer wants its runtime loaded first; the
# user database's library preloaded before it is harmless.
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
check() {
    local where=$1 xdg=$2 home=${3-@/home} case
    case=$(mktemp -d "$work/case.XXXX")
    mkdir -p "$case/home" "$case/cwd" "$case/userdb"
    printf '%s:x:%s:%s:test:%s:/bin/sh\n' "$(id -un)" "$(id -u)" "$(id -g)" "$case/userdb" >"$case/passwd"
    printf '%s:x:%s:\n' "$(id -gn)" "$(id -g)" >"$case/group"
    local homeSetting=(HOME="${home//@/$case}")
    [ "$home" = unset ] && homeSetting=(-u HOME)
    (cd "$case/cwd" && exec env "${homeSetting[@]}" XDG_CONFIG_HOME="${xdg//@/$case}" QT_QPA_PLATFORM=offscreen \
        SDL_AUDIODRIVER=dummy LD_PRELOAD="$nss_wrapper" ASAN_OPTIONS="$asan_options" NSS_WRAPPER_PASSWD="$case/passwd" \
        NSS_WRAPPER_GROUP="$case/group" "$GAME" >"$case/log" 2>&1) &
    game=$!
    local found=
    for _ in $(seq 600); do
        found=$(cd "$case" && find . -name VurtleQuimp.conf -printf '%P\n')
        [ -n "$found" ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    game=
    if [ "$found" != "$where/Tessivar/VurtleQuimp.conf" ]; then
        failed=1
        echo "FAIL: XDG_CONFIG_HOME='$xdg', HOME='$home': settings at '${found:-nowhere}', not under $where"
        sed 's/^/  log| /' "$case/log"
    fi
}

check home/.config relative
check home/.config ./relative
check home/.config ''
check home/.config '~/config'
check elsewhere @/elsewhere
check elsewhere @/cwd/../elsewhere
check userdb/.config '' unset
check userdb/.config '' ''
check userdb/.config relative home
check elsewhere @/elsewhere unset

exit $failed
