#!/usr/bin/env bash
# The keys dialog on a real window manager: clicks on the disabled console
# never bring the console over it, nor take the keyboard from it, and it
# sits centred by its frame.
source "$(dirname "$0")/lib.sh"
start_x
console=$(start_console)
read -r x y w h < <(window_geometry "$console")

# The window manager's stacking order, bottom to top, as decimal ids.
stacking() {
    xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g' |
        tr ' ' '\n' | grep -v '^$' | while read -r id; do printf '%d\n' "$id"; done
}
above() {  # is window $1 stacked above window $2?
    local order
    order=$(stacking)
    local a b
    a=$(grep -n "^$1\$" <<<"$order" | cut -d: -f1)
    b=$(grep -n "^$2\$" <<<"$order" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -gt "$b" ]
}
menu_command "$console" 6
keys=$(wait_window "$KEYS_TITLE")
xprop -id "$keys" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "keys dialog is not modal"
owner=$(xprop -id "$keys" WM_TRANSIENT_FOR | awk '/window id/ {print $NF}')
[ -n "$owner" ] && [ "$((owner))" = "$console" ] || fail "keys dialog is transient for '$owner', not the console"
above "$keys" "$console" || fail "keys dialog opened below the console"
# Returns once openbox has handled every event before it: it answers a
# change of the number of desktops in turn.
wm_sync() {
    local n
    n=$(xdotool get_num_desktops)
    n=$((n == 4 ? 5 : 4))
    xdotool set_num_desktops "$n"
    poll 5 eval '[ "$(xdotool get_num_desktops)" = "$n" ]' || fail "openbox does not answer"
}
for _ in 1 2; do
    click_element "$console" Puls_SW  # beside the dialog, which covers the screen
    wm_sync
    above "$keys" "$console" || fail "a click on the console covered the keys dialog"
done

# Centred by its outer frame, title bar included.
read -r fx fy fw fh < <(xwininfo -id "$keys" -frame | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
read -r kx ky kw kh < <(window_geometry "$keys")
frame_top=$((ky - fy))
outer_h=$((kh + frame_top + (kx - fx)))
off_y=$((fy + outer_h / 2 - SCREEN_H / 2))
[ "${off_y#-}" -le 3 ] || fail "keys dialog not centred by its frame: frame top $fy, outer height $outer_h"

# The keyboard: the upper-left list takes it by a click (the list opens, Esc
# closes it); a click on the console leaves it there, so a letter typed then
# picks that letter, which ACCEPT stores.
shown_windows=$(windows)
xdotool mousemove $((kx + $(px 40))) $((ky + $(px 27))) click 1
poll 5 more_windows_than "$shown_windows" || fail "the upper-left list does not open"
xdotool key Escape
poll 5 as_many_windows_as "$shown_windows" || fail "the upper-left list stays open"
click_element "$console" Puls_SW
keys_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$keys" ]; }
poll 5 keys_active || fail "a click on the console left the keys dialog without the keyboard"
xdotool key w
xdotool mousemove $((kx + $(px 140))) $((ky + $(px 105))) click 1
poll 5 eval '[ "$(setting Key1)" = 23 ]' || fail "the letter typed did not reach the keys dialog: Key1=$(setting Key1)"
echo "dialog stacking: ok"
