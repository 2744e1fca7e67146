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
point_at "$console" Puls_GameA
xdotool mousedown 1
poll 5 shows_digits "$x" "$y" _123 || fail "Game A held shows $(read_digits "$WORK/digits.png" "$x" "$y"), not _123"
[ "$(element_ink "$WORK/digits.png" "$x" "$y" Im_GameA)" -gt 20 ] || fail "GAME A label not lit"
xdotool mouseup 1

# Releasing Game A started a game; ACL stops it and lights every segment,
# then Time shows the current time in twelve-hour form.
poll 5 shows_digits "$x" "$y" ___0 || fail "no game after Game A: $(read_digits "$WORK/digits.png" "$x" "$y")"
click_element "$console" Puls_ACL
poll 5 shows_digits "$x" "$y" 1200 || fail "ACL did not light every segment"
click_element "$console" Puls_Time
clock_digits() { date +%l%M | tr ' ' '_'; }
shows_clock() {
    local before after shown
    before=$(clock_digits)
    shown=$(read_digits "$(screenshot clock)" "$x" "$y")
    after=$(clock_digits)
    [ "$shown" = "$before" ] || [ "$shown" = "$after" ]
}
poll 5 shows_clock || fail "clock shows $(read_digits "$WORK/clock.png" "$x" "$y") at $(clock_digits)"
shown=$(read_digits "$WORK/clock.png" "$x" "$y")
[ "$(element_ink "$WORK/clock.png" "$x" "$y" Im_TimePP)" -gt 4 ] || fail "colon not lit"
echo "clock and high score: ok ($shown)"
