#!/usr/bin/env bash
# Time shows the local time on the digit places; holding Game A shows the
# stored Game A high score.
source "$(dirname "$0")/lib.sh"
mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\nHiScoreA=123\n' >"$SETTINGS"
start_x
console=$(start_console)
read -r x y w h < <(window_geometry "$console")

# Holding Game A: its label and the high score, right-aligned.
xdotool mousemove $((x + 568)) $((y + 54)) mousedown 1
sleep 0.5
shot=$(screenshot game-a-held)
xdotool mouseup 1
[ "$(read_digits "$shot" "$x" "$y")" = "_123" ] || fail "Game A held shows $(read_digits "$shot" "$x" "$y"), not _123"
[ "$(dark_pixels "$shot" $((x + 184)) $((y + 281)) 40 8)" -gt 20 ] || fail "GAME A label not lit"

# Releasing Game A started a game; ACL stops it, then Time shows the current
# time in twelve-hour form.
sleep 0.3
click_console "$console" 613 122
sleep 0.2
click_console "$console" 569 143
clock_digits() { date +%l%M | tr ' ' '_'; }
before=$(clock_digits)
sleep 0.6
shot=$(screenshot clock)
after=$(clock_digits)
shown=$(read_digits "$shot" "$x" "$y")
[ "$shown" = "$before" ] || [ "$shown" = "$after" ] || fail "clock shows $shown at $before"
[ "$(dark_pixels "$shot" $((x + 371)) $((y + 113)) 4 14)" -gt 4 ] || fail "colon not lit"
echo "clock and high score: ok ($shown)"
