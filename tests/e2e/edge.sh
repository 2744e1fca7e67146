#!/usr/bin/env bash
# The case's edge on a dark desktop: without a compositing manager the
# window is cut inside the case's shadow, so the desktop shows right up to
# the case; when one starts, the console follows and its soft shadow falls
# on the desktop; when it stops, the cut is back. Never a light halo.
export SCREEN_W=1024 SCREEN_H=768
source "$(dirname "$0")/lib.sh"
ROOT="32,36,40"
start_x
hsetroot -solid '#202428' >/dev/null
console=$(start_console)
read -r x y w h < <(window_geometry "$console")

luma() { awk -F, '{ printf "%d", 0.299 * $1 + 0.587 * $2 + 0.114 * $3 }' <<<"$1"; }
root_luma=$(luma "$ROOT")
at() { pixel "$1" $((x + $2)) $((y + $3)); }
# Just beside the case's edge: left, right, top, the four rounded corners
# (the case runs from 3.5 to 650.5 and 2.5 to 387.5, corners of radius 30).
BESIDE="1,196 652,196 327,0 11,10 642,10 11,381 642,381"
# The first pixels of the case, inside the edge: the dark rim, not a light line.
INSIDE="4,196 649,196 327,3 327,386"
# Below the case, where its shadow would fall.
BELOW="327,390"

check_no_halo() {
    local shot=$1 p c
    for p in $BESIDE; do
        c=$(at "$shot" "${p%,*}" "${p#*,}")
        [ "$(luma "$c")" -le $((root_luma + 3)) ] || fail "light pixel $c beside the case at $p ($2)"
    done
    for p in $INSIDE; do
        c=$(at "$shot" "${p%,*}" "${p#*,}")
        [ "$(luma "$c")" -le 110 ] || fail "light pixel $c on the case's edge at $p ($2)"
    done
}

# No compositing manager: beside the case and below it, the desktop itself.
shot=$(screenshot cut)
check_no_halo "$shot" "cut"
for p in $BESIDE $BELOW; do
    [ "$(at "$shot" "${p%,*}" "${p#*,}")" = "$ROOT" ] || fail "beside the cut case at $p: $(at "$shot" "${p%,*}" "${p#*,}")"
done

# A compositing manager starts: the shadow falls on the desktop below the case.
xcompmgr >"$WORK/xcompmgr.log" 2>&1 &
COMPOSITOR=$!
PIDS+=($COMPOSITOR)
shadowed() { shot=$(screenshot smooth) && [ "$(luma "$(at "$shot" 327 390)")" -lt $((root_luma - 3)) ]; }
poll 5 shadowed || fail "no shadow below the case with a compositing manager: $(at "$shot" 327 390)"
check_no_halo "$shot" "smooth"
# Above the case, where no shadow falls, the desktop's own colour.
[ "$(at "$shot" 327 0)" = "$ROOT" ] || fail "above the smooth case: $(at "$shot" 327 0)"

# It stops: cut again.
kill "$COMPOSITOR"
wait "$COMPOSITOR" 2>/dev/null || true
cut_again() { shot=$(screenshot cut-again) && [ "$(at "$shot" 327 390)" = "$ROOT" ]; }
poll 5 cut_again || fail "the shadow stays without a compositing manager: $(at "$shot" 327 390)"
check_no_halo "$shot" "cut again"
echo "edge: ok"
