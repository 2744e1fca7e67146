#!/usr/bin/env bash
# The game as an X11 client of XWayland inside weston, as it runs on a
# Wayland desktop without Qt's Wayland plugin. There the window manager is
# the compositor's: it places a window when first shown and ignores the
# program's moves after that. The dialogs still show their own title bar and
# no other, and the console follows a drag.
PLATFORM=wayland XWAYLAND=1
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\n' >"$SETTINGS"  # "(no sound)"
# Input and pictures go through weston on the outer X server; the game's
# windows are asked about on XWayland's.
xw() { DISPLAY=$XWAYLAND_DISPLAY "$@"; }
xw_window() { xw xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
xw_geometry() { xw x_geometry "$1"; }
xw_shown() { [ -n "$(xw_window "$1")" ]; }

QT_QPA_PLATFORM=xcb DISPLAY=$XWAYLAND_DISPLAY "$GAME_DIR/vurtle-quimp" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
PIDS+=($GAME_PID)
poll 10 xw_shown "$START_TITLE" || fail "no start window on XWayland"
splash=$(xw_window "$START_TITLE")
STEADY=""
poll 5 steady xw_geometry "$splash" || fail "the start window does not settle"
read -r x y w h <<<"$STEADY"
[ "$w" = 255 ] && [ "$h" = $((329 + TITLE_BAR)) ] || fail "start window is ${w}x${h}"

# Its own title bar only: above it lies the dark desktop (in the window's
# faint shadow), where the window manager's light title bar would be.
dark() { awk -F, '{ exit !($1 < 60 && $2 < 60 && $3 < 60) }' <<<"$1"; }
shot=$(screenshot start)
above=$(pixel "$shot" $((x + w / 2)) $((y - 8)))
dark "$above" || fail "a title bar above the start window: $above"
[ "$(pixel "$shot" $((x + w / 2)) $((y + 4)))" != "0,0,0" ] || fail "the start window has no title bar"

mouse_to $((x + 127)) $((y + TITLE_BAR + 306)) "$START_TITLE"
xdotool click 1
poll 5 xw_shown "$CONSOLE_TITLE" || fail "PLAY did not show the console"
console=$(xw_window "$CONSOLE_TITLE")
STEADY=""
poll 5 steady xw_geometry "$console" || fail "the console does not settle"
read -r x y w h <<<"$STEADY"
[ "$w $h" = "$(console_size 1)" ] || fail "console is ${w}x${h}, not $(console_size 1)"

# Dragged by its case, the console follows: the compositor moves it.
drag_start $((x + 40)) $((y + 30)) "$CONSOLE_TITLE"
for _ in 1 2 3 4; do xdotool mousemove_relative -- 10 8; done
xdotool mouseup 1
dragged() { read -r nx ny _ _ < <(xw_geometry "$console") && [ "$nx" = $((x + 40)) ] && [ "$ny" = $((y + 32)) ]; }
poll 5 dragged || fail "the drag moved the console from $x,$y to $nx,$ny"
echo "xwayland: ok"
