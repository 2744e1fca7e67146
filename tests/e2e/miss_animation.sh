#!/usr/bin/env bash
# Game A with nobody at the keys: the first quimp rolls off its ramp, the
# miss animation plays on that side and a miss mark appears.
source "$(dirname "$0")/lib.sh"
start_x
console=$(start_console)
read -r x y w h < <(window_geometry "$console")
ink() { element_ink "$1" "$x" "$y" "${@:2}"; }
# Game A has started once the Game B label, lit with every segment before,
# has gone dark: a quick look, as the first miss comes within seconds.
lit_b=$(ink "$(screenshot all-lit)" Im_GameB)
game_a_started() { start=$(screenshot start) && [ "$(ink "$start" Im_GameB)" -lt $((lit_b / 3)) ]; }
click_element "$console" Puls_GameA
poll 5 game_a_started || fail "Game A did not start"
# The first quimp of a run falls off the upper-right ramp (the generator
# starts from the same seed every run): watch the east miss frames.
hit0=$(ink "$start" Im_HitE1 Im_HitE2)
mark0=$(ink "$start" Im_Miss1)
seen_hit=0
seen_mark=0
miss_marked() {
    shot=$(screenshot look)
    [ "$(ink "$shot" Im_HitE1 Im_HitE2)" -gt $((hit0 + 25)) ] && seen_hit=1
    [ "$seen_hit" = 1 ] && [ "$(ink "$shot" Im_Miss1)" -gt $((mark0 + 40)) ] && seen_mark=1
}
poll 10 miss_marked || true
[ "$seen_hit" = 1 ] || fail "no miss animation on the east side"
[ "$seen_mark" = 1 ] || fail "no miss mark after the miss"
echo "miss animation: ok"
