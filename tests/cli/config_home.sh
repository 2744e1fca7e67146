#!/usr/bin/env bash
# Where the game puts its settings for each XDG_CONFIG_HOME: a relative one
# is ignored, as the XDG base directory rules say, and ~/.config is used.
# The game runs on Qt's offscreen platform and writes the four keys back as
# it starts; it is ended once the file is there.
set -uo pipefail
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
game=
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
failed=0

# where XDG_CONFIG_HOME: the settings file must appear at `where`, under the
# case's own folder, and nowhere else in it.
check() {
    local where=$1 xdg=$2 case
    case=$(mktemp -d "$work/case.XXXX")
    mkdir -p "$case/home" "$case/cwd"
    (cd "$case/cwd" && exec env HOME="$case/home" XDG_CONFIG_HOME="${xdg//@/$case}" QT_QPA_PLATFORM=offscreen \
        SDL_AUDIODRIVER=dummy "$GAME" >"$case/log" 2>&1) &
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
        echo "FAIL: XDG_CONFIG_HOME='$xdg': settings at '${found:-nowhere}', not under $where"
        sed 's/^/  log| /' "$case/log"
    fi
}

check home/.config relative
check home/.config ./relative
check home/.config ''
check home/.config '~/config'
check elsewhere @/elsewhere
check elsewhere @/cwd/../elsewhere

exit $failed
