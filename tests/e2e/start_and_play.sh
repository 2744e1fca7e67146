#!/usr/bin/env bash
# First start with no settings: choose "(no sound)", PLAY, see the console
# centred with every segment lit, hold a position key, close, and find the
# settings stored; a second start remembers the sound mode. On Wayland the
# compositor places the windows: they have to be wholly on the screen.
source "$(dirname "$0")/lib.sh"
start_x
start_game

splash=$(wait_window "$START_TITLE")
read -r x y w h < <(window_geometry "$splash")
[ "$w" = 255 ] && [ "$h" = 329 ] || fail "start window is ${w}x${h}"
if wayland; then
    on_screen "$x" "$y" "$w" "$h" || fail "start window off the screen: $x,$y"
else
    [ $((x - (SCREEN_W - 255) / 2)) -le 2 ] && [ $((x - (SCREEN_W - 255) / 2)) -ge -2 ] || fail "start window not centred: x=$x"
fi

# PLAY is disabled until a mode is chosen.
click_play "$splash"
poll 1 shown "$CONSOLE_TITLE" && fail "PLAY worked with no sound mode chosen"

choose_sound "$splash" 2
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
poll 5 eval '! shown "$START_TITLE"' || fail "start window still shown"
read -r x y w h < <(window_geometry "$console")
expect_console_placed "$x" "$y" "$w" "$h"
[ "$(setting SoundMode)" = 2 ] || fail "SoundMode not stored at PLAY"

# Every segment lit: the alarm figure and the digits show ink; the screen's
# empty corner shows none.
shot=$(screenshot all-lit)
[ "$(element_ink "$shot" "$x" "$y" Im_Alarm1)" -gt 40 ] || fail "alarm figure not lit"
[ "$(element_ink "$shot" "$x" "$y" Im_NumPos1 Im_NumPos4)" -gt 60 ] || fail "digits not lit"

# Holding Q presses the upper-left pad in; letting go raises it again.
focus "$console"
read -r px py pw ph <<<"$(place Puls_NW)"
pad() { convert "$1" -crop "${pw}x${ph}+$((x + px))+$((y + py))" +repage -format "%[fx:mean]" info:; }
before=$(pad "$shot")
looks_pressed() { held=$(pad "$(screenshot pad-held)"); awk -v a="$before" -v b="$held" 'BEGIN { exit !(b < a - 0.02) }'; }
looks_raised() {
    after=$(pad "$(screenshot pad-released)")
    awk -v a="$before" -v b="$after" 'BEGIN { d = a - b; exit !(d < 0.005 && d > -0.005) }'
}
xdotool keydown q
poll 5 looks_pressed || fail "pad does not look pressed ($before -> $held)"
xdotool keyup q
poll 5 looks_raised || fail "pad stays pressed ($before -> $after)"

# Dragging by the picture, here a lit quimp on the screen, moves the window.
read -r ex ey <<<"$(centre Im_EnemyNW3)"
drag_start $((x + ex)) $((y + ey)) "$console"
dragged() { read -r nx ny _ _ < <(window_geometry "$console") && [ "$nx" = $((x + $1)) ] && [ "$ny" = $((y + $2)) ]; }
# Each step once the window has followed the one before.
for step in 1 2 3 4; do
    xdotool mousemove_relative -- 10 8
    poll 3 dragged $((step * 10)) $((step * 8)) || fail "drag step $step moved the window from $x,$y to $nx,$ny"
done
xdotool mouseup 1
poll 3 dragged 40 32 || fail "drag moved the window from $x,$y to $nx,$ny"

# Closing the console window ends the program.
close_console "$console"
wait_gone "$GAME_PID"
for v in Key1=17 Key2=16 Key3=1 Key4=12 SoundMode=2; do
    [ "$(setting "${v%%=*}")" = "${v#*=}" ] || fail "settings file lacks $v"
done

# A second start has "(no sound)" chosen: PLAY works at once.
start_game
splash=$(wait_window "$START_TITLE")
click_play "$splash"
wait_window "$CONSOLE_TITLE" >/dev/null
echo "start and play: ok"
