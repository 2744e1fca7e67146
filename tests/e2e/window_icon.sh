#!/usr/bin/env bash
# Every window of the game carries the program's icon, the picture of its
# desktop entry: on X11 in _NET_WM_ICON at each size a task bar or a window
# switcher may want; on Wayland, where a window names no icon, by naming the
# desktop entry (its application id), whose icon the compositor shows.
source "$(dirname "$0")/lib.sh"
APP_ID=org.example.VurtleQuimp
# In device pixels: on a scaled desktop the toolkit hands out larger ones.
SIZES=$(for s in 16 24 32 48 64 128; do echo "$(px "$s")"; done)
start_x
mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\n' >"$SETTINGS"
start_game

# The icon of X window $1 as "W H v1 v2 ..." lines, one per size, each value
# a pixel as ARGB.
icons() {
    xprop -id "$1" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr -d ' ' | tr ',' '\n' |
        awk 'left == 0 { if (w) print line; w = $1; getline h; left = w * h; line = w " " h; next }
             { line = line " " $1; left-- } END { if (w) print line }'
}

# Checks the icon of the window titled $1 against the program's pictures.
check_icon() {
    local title=$1 win sizes size line
    win=$(wait_window "$title")
    # The start window takes it a moment after it is first drawn.
    every_size() {
        icons "$win" >"$WORK/icons"
        for size in $SIZES; do grep -q "^$size $size " "$WORK/icons" || return 1; done
    }
    if ! poll 5 every_size; then
        sizes=$(awk '{ print $1 "x" $2 }' "$WORK/icons" | sort -n | tr '\n' ' ')
        fail "'$title' has an icon only of the sizes: $sizes"
    fi
    # Each the picture of that size, to a rounding of the alpha.
    for size in $(px 16) $(px 32); do
        grep "^$size $size " "$WORK/icons" | head -n 1 | awk '{
            printf "# ImageMagick pixel enumeration: %d,%d,255,srgba\n", $1, $2
            for (i = 3; i <= NF; i++) {
                v = $i; a = int(v / 16777216); r = int(v / 65536) % 256; g = int(v / 256) % 256; b = v % 256
                printf "%d,%d: (%d,%d,%d,%d)\n", (i - 3) % $1, int((i - 3) / $1), r, g, b, a
            }
        }' >"$WORK/shown.txt"
        off=$(compare -metric AE -fuzz 2% "$WORK/shown.txt" "$PICTURES_DIR/icon-$size.png" null: 2>&1) ||
            fail "'$title' shows another ${size}x$size icon: $off pixels differ from icon-$size.png"
    done
}

if wayland; then
    wait_window "$START_TITLE" >/dev/null
    grep -q "set_app_id(\"$APP_ID\")" "$WORK/proto.log" || fail "the start window names no desktop entry $APP_ID"
    echo "window icon: ok"
    exit 0
fi

check_icon "$START_TITLE"
splash=$(wait_window "$START_TITLE")
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
check_icon "$CONSOLE_TITLE"
focus "$console"
xdotool key F1
check_icon "$ABOUT_TITLE"
menu_command "$console" 6
check_icon "$KEYS_TITLE"
echo "window icon: ok"
