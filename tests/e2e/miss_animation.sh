#!/usr/bin/env bash
# Game A with nobody at the keys: the first quimp rolls off its ramp, the
# miss animation plays on that side and a miss mark appears.
source "$(dirname "$0")/lib.sh"
start_x
console=$(start_console)
read -r x y w h < <(window_geometry "$console")
click_console "$console" 568 54
sleep 0.2
start=$(screenshot started)
ink() { dark_pixels "$1" $((x + $2)) $((y + $3)) "$4" "$5"; }
# The first quimp of a run falls off the upper-right ramp (the generator
# starts from the same seed every run): watch the east miss frames.
hit0=$(ink "$start" 372 265 47 20)
mark0=$(ink "$start" 354 136 49 33)
seen_hit=0
seen_mark=0
for i in $(seq 40); do
    sleep 0.25
    shot=$(screenshot "t$i")
    [ "$(ink "$shot" 372 265 47 20)" -gt $((hit0 + 25)) ] && seen_hit=1
    [ "$seen_hit" = 1 ] && [ "$(ink "$shot" 354 136 49 33)" -gt $((mark0 + 40)) ] && { seen_mark=1; break; }
done
[ "$seen_hit" = 1 ] || fail "no miss animation on the east side"
[ "$seen_mark" = 1 ] || fail "no miss mark after the miss"
echo "miss animation: ok"
