#!/usr/bin/env bash
# On a desktop scaled to 200 %: the console is twice its size in screen
# pixels, centred, with the digits read off the screen at their scaled
# places as the very pictures drawn for that scale. Ctrl+Plus zooms it to
# 125 % of the desktop's scale around its centre, and the next start keeps
# that size. On Wayland the output is at 200 %, the compositor places the
# console, and the zoomed console has to be wholly on the screen.
export QT_SCALE_FACTOR=2 SCREEN_W=1920 SCREEN_H=1200
source "$(dirname "$0")/lib.sh"
mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\nHiScoreA=123\n' >"$SETTINGS"
start_x
hsetroot -solid '#202428' >/dev/null
console=$(start_console)
read -r x y w h < <(window_geometry "$console")
expect_console_placed "$x" "$y" "$w" "$h"

# The cut follows the case at the scale too: beside it, the desktop. On
# Wayland the edge is blended and casts its shadow: above the case, where no
# shadow falls, the desktop.
shot=$(screenshot lit)
wayland && [ "$(pixel "$shot" $((x + $(px 327))) "$y")" != "32,36,40" ] && fail "above the case: $(pixel "$shot" $((x + $(px 327))) "$y")"
wayland || for p in "$(px 1) $(px 196)" "$(px 652) $(px 196)" "$(px 327) $(px 390)" "$(px 11) $(px 10)"; do
    read -r px0 py0 <<<"$p"
    [ "$(pixel "$shot" $((x + px0)) $((y + py0)))" = "32,36,40" ] || fail "beside the case at $px0,$py0: $(pixel "$shot" $((x + px0)) $((y + py0)))"
done

# Every segment lit reads 12:00, each digit the picture drawn for 200 %,
# pixel for pixel.
[ "$(read_digits "$shot" "$x" "$y")" = "1200" ] || fail "all lit reads $(read_digits "$shot" "$x" "$y")"
convert "$shot" -crop "$w"x"$h+$x+$y" +repage "$WORK/console.png"
for place in 329:1 351:2 382:0 404:0; do
    convert "$WORK/console.png" -crop "26x46+$(px ${place%%:*})+$(px 108)" +repage -colorspace gray -threshold 35% "$WORK/place.pbm"
    convert "$PICTURES_DIR/Im_Num${place##*:}@2x.png" -threshold 50% "$WORK/picture.pbm"
    off=$(compare -metric AE "$WORK/place.pbm" "$WORK/picture.pbm" null: 2>&1 || true)
    [ "${off%%.*}" = 0 ] || fail "digit place ${place%%:*} differs from its picture in $off pixels"
done

# Game A held shows its high score at the scaled places; released, it plays.
mouse_to $((x + $(px 568))) $((y + $(px 54))) "$console"
xdotool mousedown 1
poll 5 shows_digits "$x" "$y" _123 || fail "Game A held shows $(read_digits "$WORK/digits.png" "$x" "$y")"
xdotool mouseup 1
playing() { score=$(read_digits "$(screenshot playing)" "$x" "$y") && [ "$score" != _123 ] && [[ "$score" =~ ^_*[0-9]+$ ]]; }
poll 5 playing || fail "a game shows $score"

# Ctrl+Plus: 125 % of the desktop's scale, about the same centre.
focus "$console"
xdotool key ctrl+plus
zoomed_steady() { steady window_geometry "$console" && [ "${STEADY##* * }" = "1636 980" ]; }
STEADY=""
poll 5 zoomed_steady || true
read -r nx ny nw nh <<<"$STEADY"
[ "$nw" = 1636 ] && [ "$nh" = 980 ] || fail "zoomed console is ${nw}x${nh}"
cx=$((x + w / 2)) ncx=$((nx + nw / 2)) cy=$((y + h / 2)) ncy=$((ny + nh / 2))
if wayland; then
    on_screen "$nx" "$ny" "$nw" "$nh" || fail "the zoomed console runs off the screen at $nx,$ny"
else
    [ $((ncx - cx)) -le 2 ] && [ $((cx - ncx)) -le 2 ] && [ $((ncy - cy)) -le 2 ] && [ $((cy - ncy)) -le 2 ] ||
        fail "zoom moved the centre from $cx,$cy to $ncx,$ncy"
fi
poll 5 eval '[ "$(setting Zoom)" = 125 ]' || fail "zoom not stored: $(setting Zoom)"
# ACL lights everything: 12:00 at the places of 250 %.
click_console "$console" $(( (613 * 5 + 2) / 4 )) $(( (122 * 5 + 2) / 4 ))
zoomed_lit() { [ "$(read_digits "$(screenshot zoomed)" "$nx" "$ny" 2.5)" = "1200" ]; }
poll 5 zoomed_lit || fail "zoomed console reads $(read_digits "$WORK/zoomed.png" "$nx" "$ny" 2.5)"

# The next start keeps the zoom.
GAME_PID=$(cat "$WORK/game.pid")
close_console "$console"
wait_gone "$GAME_PID"
console=$(start_console)
read -r x y w h < <(window_geometry "$console")
[ "$w" = 1636 ] && [ "$h" = 980 ] || fail "after a restart the console is ${w}x${h}"
echo "scale: ok ($score)"
