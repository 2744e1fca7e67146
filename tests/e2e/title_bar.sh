#!/usr/bin/env bash
# The dialogs' own title bars on a real window manager: a tap whose press and
# release reach the X server in the same instant leaves the dialog where it
# was and the pointer free, however often it comes; a drag moves the dialog
# with the pointer; a tap on the about box's x closes it.
source "$(dirname "$0")/lib.sh"
TAPS=${TAPS:-10}
start_x
mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\n' >"$SETTINGS"
start_game

# A tap: press and release in one request stream, with nothing between
# them. The X server may hold the release back a moment (behind openbox's
# click grab) while a warp, made at once, would move the pointer ahead of it
# and turn the tap into a drag, which no hand can do: the hand goes on once
# the server has taken the release.
tap() {
    xdotool mousemove "$1" "$2" mousedown 1 mouseup 1
    poll 5 button_up || fail "the X server keeps button 1 down after a tap"
}
button_up() { xinput query-state "Virtual core XTEST pointer" | grep -q 'button\[1\]=up'; }

# Taps the title bar of the window titled $1 at a few places along it. After
# each tap, the hand goes on to the control at the screen point `$2` prints
# for the window and clicks it: the click must reach the window, which `$3`
# tells; `$4` undoes what it did.
tap_title_bar() {
    local title=$1 where=$2 reached=$3 undo=$4 win x y w h i at tx ty cx cy
    for i in $(seq "$TAPS"); do
        win=$(wait_window "$title")
        read -r x y w h < <(x_geometry "$win")
        tx=$((x + w * (i % 5 + 1) / 7))
        ty=$((y + $(px 6) + i % 3 * $(px 5)))
        read -r cx cy < <("$where" "$win")
        tap "$tx" "$ty"
        # Then away from the bar, as the hand goes on, and to the control.
        xdotool mousemove $((x + w / 2)) $((y + h / 2)) mousemove "$cx" "$cy" click 1
        poll 5 "$reached" || fail "tap $i on the title bar of '$title' kept the pointer"
        # Unless the click closed it, it is where it was.
        if xwininfo -id "$win" >/dev/null 2>&1; then
            at=$(x_geometry "$win")
            [ "$at" = "$x $y $w $h" ] || fail "tap $i moved '$title' from $x $y $w $h to $at"
        fi
        "$undo"
    done
}

# The screen point of window $1's inside at logical ($2, $3).
inside() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    echo "$((x + $(px "$2"))) $((y + $(px "$3")))"
}

# A list opens to a click, and Esc closes it, with `others` windows of the
# game up besides it.
list_open() { more_windows_than "$others"; }
close_list() {
    xdotool key Escape
    poll 5 as_many_windows_as "$others" || fail "the list stays open"
}

# The start window: its sound list.
splash=$(wait_window "$START_TITLE")
sound_list() { inside "$1" 180 268; }
others=1
tap_title_bar "$START_TITLE" sound_list list_open close_list

# A drag moves it with the pointer, by as much, and lets go with the button.
read -r x y w h < <(x_geometry "$splash")
xdotool mousemove $((x + w / 2)) $((y + $(px 10))) mousedown 1
for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- 10 7; done
xdotool mouseup 1
moved_by() { [ "$(x_geometry "$splash")" = "$((x + 60)) $((y + 42)) $w $h" ]; }
poll 5 moved_by || fail "dragged by 60, 42, the start window went from $x $y to $(x_geometry "$splash")"
xdotool mousemove_relative -- 50 50
holds 1 moved_by || fail "the start window went on moving after the drag: $(x_geometry "$splash")"
tap_title_bar "$START_TITLE" sound_list list_open close_list

click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")

# The keys dialog, over the console: its upper-left list.
menu_command "$console" 6
keys=$(wait_window "$KEYS_TITLE")
upper_left_list() { inside "$1" 40 27; }
others=2
tap_title_bar "$KEYS_TITLE" upper_left_list list_open close_list
xdotool mousemove $(inside "$keys" 140 105) click 1
poll 5 eval '! shown "$KEYS_TITLE"' || fail "ACCEPT does not close the keys dialog"

# The about box: its x closes it, to a click or a tap; F1 brings it back.
closed() { ! shown "$ABOUT_TITLE"; }
reopen() {
    focus "$console"
    xdotool key F1
    about=$(wait_window "$ABOUT_TITLE")
}
close_button() {
    local x y w h
    read -r x y w h < <(x_geometry "$1")
    echo "$((x + w - $(px 12))) $((y + $(px 12)))"
}
reopen
tap_title_bar "$ABOUT_TITLE" close_button closed reopen
read -r x y w h < <(x_geometry "$about")
tap $((x + w - $(px 12))) $((y + $(px 12)))
poll 5 closed || fail "a tap on the x does not close the about box"
echo "title bars: ok"
