# Shared steps of the end-to-end tests: a private X server with a window
# manager, the real game program, and looks at the screen.
# Each test sources this file; GAME_DIR names the folder of the game program,
# CONSOLE_SIM the headless driver, which knows the console's layout.

set -euo pipefail

WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export QT_QPA_PLATFORM=xcb
SETTINGS="$XDG_CONFIG_HOME/Tessivar/VurtleQuimp.conf"
SCREEN_W=${SCREEN_W:-1024}
SCREEN_H=${SCREEN_H:-768}
# The desktop's scale: screen pixels per logical pixel of the program.
UI_SCALE=${QT_SCALE_FACTOR:-1}
PIDS=()

# x y w h of a console element in its window, from the console's layout
# table ("NAME X Y W H" a line), which the headless driver prints.
place() {
    [ -s "$WORK/layout" ] || "${CONSOLE_SIM:?CONSOLE_SIM must name console-sim}" --layout >"$WORK/layout"
    awk -v n="$1" '$1 == n { print $2, $3, $4, $5; found = 1 } END { exit !found }' "$WORK/layout" ||
        { echo "no element $1 in the layout" >&2; return 1; }
}

# x y w h of the smallest rectangle around the elements named.
span() {
    local name x y w h x0=99999 y0=99999 x1=0 y1=0
    for name in "$@"; do
        read -r x y w h <<<"$(place "$name")"
        x0=$((x < x0 ? x : x0)); y0=$((y < y0 ? y : y0))
        x1=$((x + w > x1 ? x + w : x1)); y1=$((y + h > y1 ? y + h : y1))
    done
    echo "$x0 $y0 $((x1 - x0)) $((y1 - y0))"
}

# The middle of an element, in its window.
centre() {
    local x y w h
    read -r x y w h <<<"$(place "$1")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# Runs a command every 0.1 s until it succeeds; false after SECONDS.
poll() {
    local seconds=$1 i
    shift
    for i in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "${KEEP_WORK:-}" = "" ]; then rm -rf "$WORK"; else echo "kept $WORK"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$WORK/failure.png" 2>/dev/null && echo "screen: $WORK/failure.png" >&2
    KEEP_WORK=1
    exit 1
}

# Xvfb on a display number it picks itself (tests run side by side), then
# openbox on it.
start_x() {
    local n
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    n=$(head -n 1 "$WORK/display")
    [ -n "$n" ] || fail "Xvfb did not start"
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || fail "no X server on $DISPLAY"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    sleep 0.5
}

start_game() {
    "$GAME_DIR/vurtle-quimp" >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    PIDS+=($GAME_PID)
}

# Waits for a visible window whose title matches, prints its id.
wait_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        # A moment more for the window manager to place it.
        [ -n "$id" ] && { sleep 0.4; echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window named '$1'"
}

wait_gone() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "process $1 did not end"
}

# x y w h of a window's inside, in screen coordinates.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Gives a window the keyboard, through the window manager where it can.
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# A length or place of `$1` logical pixels, scaled by `$2` (default
# UI_SCALE) into screen pixels and rounded as the program rounds.
px() { awk -v v="$1" -v s="${2:-$UI_SCALE}" 'BEGIN { r = v * s; printf "%d", (r >= 0 ? int(r + 0.5) : -int(-r + 0.5)) }'; }

screenshot() { import -window root "$WORK/$1.png"; echo "$WORK/$1.png"; }

# The colour of one pixel of a screenshot, as r,g,b.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# How many pixels of a region are dark (all channels below 80).
dark_pixels() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace gray -threshold 31% -negate -format "%[fx:int(mean*w*h+0.5)]" info:
}

setting() { grep -i "^$1=" "$SETTINGS" | cut -d= -f2; }

# Clicks the start window's sound list (nothing chosen yet) and picks an
# item (0, 1 or 2): the open list highlights the first item.
choose_sound() {
    local splash=$1 item=$2 x y w h
    read -r x y w h < <(window_geometry "$splash")
    xdotool mousemove $((x + $(px 180))) $((y + $(px 268))) click 1
    sleep 0.8
    for _ in $(seq "$item"); do xdotool key Down; sleep 0.1; done
    xdotool key Return
    sleep 0.3
}

click_play() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    xdotool mousemove $((x + $(px 127))) $((y + $(px 306))) click 1
}

# A picture as one line of 0 and 1 (1 ink), its threshold `$2` percent.
bits() {
    convert "$1" -colorspace gray -threshold "$2%" -depth 8 gray:- | od -An -v -tu1 |
        awk '{ for (i = 1; i <= NF; i++) printf "%d", $i < 128 }'
}

# Dark pixels of the smallest rectangle around console elements, in a
# screenshot of the console at window position (wx, wy).
element_ink() {
    local shot=$1 wx=$2 wy=$3 x y w h
    shift 3
    read -r x y w h <<<"$(span "$@")"
    dark_pixels "$shot" $((wx + x)) $((wy + y)) "$w" "$h"
}

# Reads the four digit places of the console at window position (x, y) off a
# screenshot: each place is matched against the ten digit pictures, "_" when
# it holds no ink. The console is shown at `$4` screen pixels per console
# pixel (default UI_SCALE). Needs PICTURES_DIR.
read_digits() {
    local shot=$1 wx=$2 wy=$3 ratio=${4:-$UI_SCALE} out="" place px0 top strip_x suffix d place_bits size
    suffix=""
    [ "$(px 1000 "$ratio")" = 1000 ] || suffix="@${ratio}x"
    # A place shows a digit picture as it is, at the place's corner.
    size=$(identify -format "%wx%h" "$PICTURES_DIR/Im_Num0$suffix.png")
    for d in 0 1 2 3 4 5 6 7 8 9; do
        [ -f "$WORK/num$d$suffix.bits" ] || bits "$PICTURES_DIR/Im_Num$d$suffix.png" 50 >"$WORK/num$d$suffix.bits"
    done
    local x1 y1 w1 h1 x4 y4 w4 h4
    read -r x1 y1 w1 h1 <<<"$(place Im_NumPos1)"
    read -r x4 y4 w4 h4 <<<"$(place Im_NumPos4)"
    top=$(px "$y1" "$ratio")
    # The strip of the four places first: the screenshot is decoded once.
    strip_x=$(px "$x1" "$ratio")
    convert "$shot" -crop "$(($(px $((x4 + w4)) "$ratio") - strip_x + 1))x${size#*x}+$((wx + strip_x))+$((wy + top))" \
        +repage "$WORK/strip.png"
    for n in 1 2 3 4; do
        read -r place _ <<<"$(place "Im_NumPos$n")"
        px0=$(px "$place" "$ratio")
        convert "$WORK/strip.png" -crop "$size+$((px0 - strip_x))+0" +repage "$WORK/place.png"
        place_bits=$(bits "$WORK/place.png" 35)
        # Blank under six ink pixels; otherwise the digit differing in the
        # fewest pixels.
        out+=$(awk -v place="$place_bits" -v dir="$WORK" -v suffix="$suffix" 'BEGIN {
            ink = gsub(/1/, "1", place)
            if (ink < 6) { printf "_"; exit }
            best = -1
            for (d = 0; d <= 9; d++) {
                file = dir "/num" d suffix ".bits"
                getline picture < file
                close(file)
                n = length(place) > length(picture) ? length(place) : length(picture)
                off = 0
                for (i = 1; i <= n; i++) off += substr(place, i, 1) != substr(picture, i, 1)
                if (best < 0 || off < best) { best = off; digit = d }
            }
            printf "%d", digit
        }')
    done
    echo "$out"
}

# Whether the console at window position (x, y) shows these four digits.
shows_digits() { [ "$(read_digits "$(screenshot digits)" "$1" "$2")" = "$3" ]; }

# Points the mouse at the middle of a console element.
point_at() {
    local x y w h ex ey
    read -r x y w h < <(window_geometry "$1")
    read -r ex ey <<<"$(centre "$2")"
    xdotool mousemove $((x + $(px "$ex"))) $((y + $(px "$ey")))
}

# How many of the game's windows are visible (a menu or an open list counts).
windows() { xdotool search --onlyvisible --classname vurtle-quimp 2>/dev/null | wc -l; }
more_windows_than() { [ "$(windows)" -gt "$1" ]; }

# Right-clicks the console's screen and, once its menu is open, picks the
# menu's Nth command by the keyboard ("About..." is the first, "Keys
# settings" the sixth).
menu_command() {
    local console=$1 n=$2 shown
    focus "$console"
    shown=$(windows)
    point_at "$console" Im_SchermoTop
    xdotool click 3
    poll 5 more_windows_than "$shown" || fail "no menu"
    for _ in $(seq "$n"); do xdotool key Down; sleep 0.05; done
    xdotool key Return
}

# Presses and releases a console button, by its element's name.
click_element() {
    point_at "$1" "$2"
    xdotool click 1
}

# Presses and releases a console button, by its element's place.
click_console() {
    local console=$1 ex=$2 ey=$3 x y w h
    read -r x y w h < <(window_geometry "$console")
    xdotool mousemove $((x + $(px "$ex"))) $((y + $(px "$ey"))) click 1
}

# Starts the game with "(no sound)" already chosen and returns the console id.
start_console() {
    mkdir -p "$(dirname "$SETTINGS")"
    grep -qi '^SoundMode=' "$SETTINGS" 2>/dev/null || printf '[General]\nSoundMode=2\n' >>"$SETTINGS"
    start_game
    local splash
    splash=$(wait_window "About Vurtle Quimp")
    click_play "$splash"
    wait_window "Kestrano\) Simulator"
}

