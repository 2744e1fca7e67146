#!/usr/bin/env bash
# Held keys on a real X server: a second key held beside the first never
# moves the vurtle, however long the keyboard repeats it; a key let go while
# another window has the keyboard leaves no pad pressed and swallows no press.
source "$(dirname "$0")/lib.sh"
start_x
console=$(start_console)
read -r x y w h < <(window_geometry "$console")

# Which hand position is lit, by the ink in each hand's place.
hand() {
    local shot best="" most=0 pos n
    shot=$(screenshot hand)
    for pos in NW NE SW SE; do
        n=$(element_ink "$shot" "$x" "$y" "Im_Pos$pos")
        if [ "$n" -gt "$most" ]; then most=$n; best=$pos; fi
    done
    echo "$best"
}
ne_pad() {
    local px py pw ph
    read -r px py pw ph <<<"$(place Puls_NE)"
    convert "$1" -crop "${pw}x${ph}+$((x + px))+$((y + py))" +repage -format "%[fx:mean]" info:
}

hand_is() { [ "$(hand "$1")" = "$1" ]; }

# Game A: the vurtle starts at the lower right.
click_element "$console" Puls_GameA
poll 5 hand_is SE || fail "Game A did not start"
free=$(ne_pad "$(screenshot pads-free)")
ne_pad_free() {
    awk -v a="$free" -v b="$(ne_pad "$(screenshot pads)")" 'BEGIN { d = a - b; exit !(d < 0.005 && d > -0.005) }'
}
focus "$console"
# First, while the game is young (a game without a catch is soon over, and
# the compositor's steps are slow): P held while the about box takes the
# keyboard, let go there; back on the console, no pad stays pressed and one
# press of A moves the vurtle.
xdotool keydown p
poll 5 hand_is NE || fail "P did not bring the vurtle to the upper right"
xdotool key F1
about=$(wait_window "$ABOUT_TITLE")
focus "$about"
xdotool keyup p
xdotool key Escape
poll 5 eval '! shown "$ABOUT_TITLE"' || fail "Esc did not close the about box"
poll 2 ne_pad_free || fail "the upper-right pad stays pressed"
# On X11 the console has the keyboard again without a click. weston 10 has no
# activation protocol: there the compositor picks who gets the keyboard, and
# a click on the console is what a player does.
if wayland; then focus "$console"; fi
xdotool key a
poll 5 hand_is SW || fail "one press of A did not move the vurtle to the lower left"

xdotool keydown q
poll 5 hand_is NW || fail "Q did not bring the vurtle to the upper left"
# P held beside Q for two seconds of the keyboard's auto-repeat.
xdotool keydown p
sleep 2  # the time held is what is tested: the keyboard repeats P meanwhile
where=$(hand held)
[ "$where" = NW ] || fail "holding Q and P moved the vurtle to $where"
xdotool keyup p keyup q

echo "held keys: ok"
