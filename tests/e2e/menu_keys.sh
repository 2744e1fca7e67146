#!/usr/bin/env bash
# The console's menu on a real X server: F1 acts on the console and not on
# the start window; the keys dialog marks a clash in red and holds ACCEPT;
# a free letter is accepted, stored, and steers the vurtle in Game A; F4
# starts the manual; Esc ends the program at once.
source "$(dirname "$0")/lib.sh"
start_x

# Pixels of red ink in a region of a screenshot: no green or blue at all,
# as the clash colour is pure red; the font's smoothing only darkens it.
red_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fx "r > 0.5 && g == 0 && b == 0" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
# Dark pixels of the vurtle's hand at a ramp's end (NE, SE), short of the
# ramp's last enemy step.
hand() {
    local hx hy hw hh ex _
    read -r hx hy hw hh <<<"$(place "Im_Pos$2")"
    read -r ex _ <<<"$(place "Im_Enemy${2}5")"
    dark_pixels "$1" $((x + hx)) $((y + hy)) $((ex - hx)) "$hh"
}
visible() { shown "$1"; }

mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\n' >"$SETTINGS"
start_game
splash=$(wait_window "$START_TITLE")
focus "$splash"
xdotool key F1
poll 1 visible "$ABOUT_TITLE" && fail "F1 acted on the start window"
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
read -r x y w h < <(window_geometry "$console")

# F1 on the console: the about box at the screen's top-left corner.
focus "$console"
xdotool key F1
about=$(wait_window "$ABOUT_TITLE")
read -r ax ay aw ah < <(window_geometry "$about")
if wayland; then
    on_screen "$ax" "$ay" "$aw" "$ah" || fail "about box off the screen at $ax,$ay"
else
    [ "$ax" -le 8 ] && [ "$ay" -le 40 ] || fail "about box at $ax,$ay, not at the top-left corner"
fi

# Right-click opens the menu; "$KEYS_TITLE" is its sixth command.
# On weston the console stays without the keyboard while the about box is
# open, even after a click on it; there the about box goes first.
if wayland; then
    focus "$about"
    xdotool key Escape
    poll 5 eval '! visible "$ABOUT_TITLE"' || fail "Esc did not close the about box"
fi
menu_command "$console" 6
keys=$(wait_window "$KEYS_TITLE")
read -r kx ky kw kh < <(window_geometry "$keys")
[ "$kw" = 279 ] && [ "$kh" = 129 ] || fail "keys dialog is ${kw}x${kh}"
off=$((kx + kw / 2 - SCREEN_W / 2))
wayland || [ "${off#-}" -le 3 ] || fail "keys dialog not centred: x=$kx"

# Pick a letter in list 1..4 by typing it into the open list.
pick() {
    local lx=$((kx + 40)) ly=$((ky + 27))
    [ $(($1 % 2)) = 0 ] && lx=$((kx + 240))
    [ "$1" -gt 2 ] && ly=$((ky + 67))
    local shown
    shown=$(windows)
    mouse_to "$lx" "$ly" "$keys"
    xdotool click 1
    poll 5 more_windows_than "$shown" || fail "list $1 did not open"
    keyboard_on "$keys"
    xdotool key "$2" Return
    poll 5 eval '! more_windows_than "$shown"' || fail "list $1 did not close"
}
click_accept() { mouse_to $((kx + 140)) $((ky + 105)) "$keys" && xdotool click 1; }

pick 2 q
shot=$(screenshot clash)
[ "$(red_pixels "$shot" $((kx + 71)) $((ky + 20)) 55 14)" -gt 5 ] || fail "upper-left label not red"
[ "$(red_pixels "$shot" $((kx + 157)) $((ky + 20)) 57 14)" -gt 5 ] || fail "upper-right label not red"
[ "$(red_pixels "$shot" $((kx + 71)) $((ky + 60)) 55 14)" = 0 ] || fail "lower-left label red"
click_accept
poll 1 eval '! visible "$KEYS_TITLE"' && fail "ACCEPT closed the dialog despite the clash"
[ "$(setting Key2)" = 16 ] || fail "a clashing letter was stored"

pick 2 w
shot=$(screenshot free)
[ "$(red_pixels "$shot" $((kx + 71)) $((ky + 20)) 143 54)" = 0 ] || fail "labels still red"
click_accept
poll 5 eval '! visible "$KEYS_TITLE"' || fail "ACCEPT did not close the dialog"
[ "$(setting Key2)" = 23 ] || fail "Key2 is $(setting Key2), not 23 (W)"

# Game A starts on release; the vurtle stands at the lower right, and W
# sends it to the upper right and presses that pad in while held.
click_element "$console" Puls_GameA
poll 5 shows_digits "$x" "$y" ___0 || fail "Game A did not start"
before=$WORK/digits.png
focus "$console"
read -r px py pw ph <<<"$(place Puls_NE)"
pad() { convert "$1" -crop "${pw}x${ph}+$((x + px))+$((y + py))" +repage -format "%[fx:mean]" info:; }
pad_pressed() { held=$(screenshot game-w-held); awk -v a="$(pad "$before")" -v b="$(pad "$held")" 'BEGIN { exit !(b < a - 0.02) }'; }
xdotool keydown w
poll 5 pad_pressed || fail "W does not press the upper-right pad"
xdotool keyup w
[ "$(hand "$held" NE)" -gt "$(($(hand "$before" NE) + 40))" ] || fail "W did not bring the vurtle's hand to the upper right"
[ "$(hand "$held" SE)" -lt "$(($(hand "$before" SE) - 40))" ] || fail "the vurtle's hand stayed at the lower right"

# F4 starts the manual beside the program.
focus "$console"
xdotool key F4
manual=$(wait_window "$MANUAL_TITLE")
if wayland; then
    # weston has no key to close a window: the manual's process goes.
    kill "$(scene | sed -n "s/.*role xdg_toplevel, PID \([0-9]*\),.*'$MANUAL_TITLE'.*/\1/p" | head -n 1)"
    poll 5 eval '! visible "$MANUAL_TITLE"' || fail "the manual stays"
else
    focus "$manual"
    xdotool key alt+F4
fi

# Esc ends the program at once.
focus "$console"
xdotool key Escape
wait_gone "$GAME_PID"
echo "menu and keys: ok"
