# Shared steps of the end-to-end tests: a private X server with a window
# manager, the real game program, and looks at the screen.
# Each test sources this file; GAME_DIR names the folder of the game program,
# CONSOLE_SIM the headless driver, which knows the console's layout.
# PLATFORM=wayland runs the game as a Wayland client of weston instead, with
# weston's X11 backend on the private X server: xdotool's input reaches the
# game through weston, weston-screenshooter takes the pictures, and weston's
# scene graph tells where it put each window. A window is then named by its
# title, not by an X window id.

set -euo pipefail

# Named after the test, so that a failing one's files are found.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-$(basename "$0" .sh)${PLATFORM:+-$PLATFORM}.XXXXXX")
# Every process the test starts carries the test's folder in its
# environment, and a process id counts as the test's own only while it
# does: the id of a process that ended long ago may be another program's
# by the end of the test (the kernel hands ids out again after 32768 on
# Debian, and tests side by side start thousands), another test's game
# say, which a kill in the clean-up would end.
export VQ_TEST_WORK="$WORK"
export XDG_CONFIG_HOME="$WORK/config"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
PLATFORM=${PLATFORM:-x11}
SETTINGS="$XDG_CONFIG_HOME/Tessivar/VurtleQuimp.conf"
SCREEN_W=${SCREEN_W:-1024}
SCREEN_H=${SCREEN_H:-768}
# The desktop's scale: screen pixels per logical pixel of the program.
UI_SCALE=${QT_SCALE_FACTOR:-1}
if [ "$PLATFORM" = wayland ]; then
    # There the compositor's output carries the scale, not the toolkit.
    unset QT_SCALE_FACTOR
    export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=vq-e2e
else
    export QT_QPA_PLATFORM=xcb
fi
wayland() { [ "$PLATFORM" = wayland ]; }
PIDS=()

# The title of a window as the program names it (src/shell/titles.list),
# and the same as a pattern that matches it, for xdotool, grep -E and awk.
title_text() {
    awk -v name="$1" '$1 == name { sub(/^[^ \t]+[ \t]+/, ""); print }' \
        "$(dirname "${BASH_SOURCE[0]}")/../../src/shell/titles.list"
}
title() { title_text "$1" | sed 's/[].[*$()+?{}|]/[&]/g'; }
CONSOLE_TITLE=$(title Program)
START_TITLE=$(title Start)
ABOUT_TITLE=$(title About)
KEYS_TITLE=$(title Keys)
MANUAL_TITLE=$(title Manual)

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

# Runs a command every 0.1 s for SECONDS; false as soon as it fails once.
holds() {
    local seconds=$1 i
    shift
    for i in $(seq $((seconds * 10))); do
        "$@" || return 1
        sleep 0.1
    done
}

# Whether a command prints the same thing twice in a row, 0.1 s apart; the
# output is left in STEADY.
STEADY=""
steady() {
    local now
    now=$("$@") || return 1
    [ -n "$now" ] && [ "$now" = "$STEADY" ] && return 0
    STEADY=$now
    return 1
}

# Whether process $1 is one the test started, still running: one that
# carries the mark, or one this shell or a subshell of it has just started
# (until it runs its program it has the environment the shell began with,
# without the mark).
ours() {
    local stat state parent entry _hop
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -r state parent _ <<<"${stat##*) }"
    [ "$state" != Z ] || return 1
    { while IFS= read -r -d '' entry; do
        [ "$entry" = "VQ_TEST_WORK=$WORK" ] && return 0
    done <"/proc/$1/environ"; } 2>/dev/null
    for _hop in 1 2 3 4 5 6 7 8; do
        [ "$parent" != "$$" ] || return 0
        [ "$parent" -gt 1 ] 2>/dev/null || return 1
        { read -r stat <"/proc/$parent/stat"; } 2>/dev/null || return 1
        read -r _ parent _ <<<"${stat##*) }"
    done
    return 1
}

# Ends a process of the test and waits for it, 5 s at most before SIGKILL.
stop_process() {
    if ! ours "$1"; then
        wait "$1" 2>/dev/null || true
        return 0
    fi
    kill "$1" 2>/dev/null || return 0
    kill -CONT "$1" 2>/dev/null || true  # a test may have held it still
    if ! poll 5 ended "$1"; then
        echo "process $1 ($(ps -o comm= -p "$1" || true)) still runs 5 s after SIGTERM: killed" >&2
        kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

# Ends the test's processes one at a time, the last started first: the
# game before weston, weston before its X server. weston killed together
# with the X server under it (XWayland on) could spin at full CPU for some
# 40 s before it ended. A failed test, in this shell or in any subshell,
# keeps its files and fails even if its shell went on.
cleanup() {
    local status=$? i pid
    # Games started in a subshell, as start_console's, are known by their file.
    for pid in $(tac "$WORK/games" 2>/dev/null); do stop_process "$pid"; done
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do stop_process "${PIDS[i]}"; done
    if [ -e "$WORK/failed" ] || [ "$status" != 0 ] || [ -n "${KEEP_WORK:-}" ]; then
        echo "kept $WORK" >&2
        # Not `[ ] && exit 1`: its false would end a passing test kept by
        # KEEP_WORK with status 1.
        if [ -e "$WORK/failed" ]; then exit 1; fi
    else
        rm -rf "$WORK"
    fi
}
trap cleanup EXIT

# Fails the test, also from a subshell such as $(wait_window ...): the
# mark in WORK is what the test's own shell finds at its end.
fail() {
    echo "FAIL: $*" >&2
    echo "$*" >>"$WORK/failed"
    if [ -n "${DISPLAY:-}" ] && screenshot failure >/dev/null 2>&1; then echo "screen: $WORK/failure.png" >&2; fi
    if wayland && [ -n "${WESTON_PID:-}" ]; then scene >"$WORK/failure-scene.txt"; fi
    exit 1
}

# Fails at once, naming them, when programs the test needs are missing.
need() {
    local missing=() program
    for program in "$@"; do command -v "$program" >/dev/null || missing+=("$program"); done
    [ ${#missing[@]} = 0 ] ||
        fail "not installed: ${missing[*]} (scripts/install-deps.sh check installs what the tests need)"
}

# The last lines a program wrote to its log, on one line.
log_tail() { tail -n "${2:-2}" "$1" 2>/dev/null | tr '\n' ' ' || true; }

# Xvfb on a display number it picks itself (tests run side by side), then
# openbox on it. Without -noreset the server starts afresh whenever its last
# client leaves, as the probe below does, and refuses the next one meanwhile.
start_x() {
    local n pid
    need Xvfb xdpyinfo xprop xdotool xwininfo import convert
    if wayland; then need weston weston-debug weston-screenshooter; else need openbox; fi
    Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    pid=$!
    PIDS+=($pid)
    poll 10 eval 'test -s "$WORK/display" || ended $pid' || true
    n=$(head -n 1 "$WORK/display")
    [ -n "$n" ] || fail "Xvfb did not start: $(log_tail "$WORK/xvfb.log")"
    export DISPLAY=":$n"
    poll 5 eval 'xdpyinfo >/dev/null 2>&1' || fail "no X server on $DISPLAY: $(log_tail "$WORK/xvfb.log")"
    if wayland; then
        start_weston
        return
    fi
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    # Up once it has taken the screen's window manager check.
    poll 5 eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start: $(log_tail "$WORK/openbox.log")"
}

# weston filling the X server, on a plain dark desktop without a panel, at
# the scale UI_SCALE, with its debug protocols (screenshots, scene graph,
# protocol log). With XWAYLAND set it also serves X clients, through
# XWayland on the display it names in XWAYLAND_DISPLAY.
start_weston() {
    [ -z "${XWAYLAND:-}" ] || need Xwayland
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff202428\nlocking=false\n' \
        >"$WORK/weston.ini"
    weston --config="$WORK/weston.ini" --backend=x11-backend.so --width=$((SCREEN_W / UI_SCALE)) \
        --height=$((SCREEN_H / UI_SCALE)) --scale="$UI_SCALE" --socket="$WAYLAND_DISPLAY" --debug \
        ${XWAYLAND:+--xwayland} >"$WORK/weston.log" 2>&1 &
    WESTON_PID=$!
    PIDS+=($WESTON_PID)
    poll 10 eval 'scene | grep -q "background for output" || ended $WESTON_PID' || true
    scene | grep -q "background for output" || fail "weston did not start: $(log_tail "$WORK/weston.log" 3)"
    if [ -n "${XWAYLAND:-}" ]; then
        poll 10 eval 'grep -q "xserver listening on display" "$WORK/weston.log"' ||
            fail "weston did not start XWayland: $(log_tail "$WORK/weston.log" 3)"
        XWAYLAND_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" | head -n 1)
    fi
    # Its protocol talk, which tells where the pointer is and which surface
    # has the keyboard; it is live once it shows a client's talk.
    weston-debug proto >"$WORK/proto.log" 2>&1 &
    PIDS+=($!)
    poll 10 eval 'scene >/dev/null; [ -s "$WORK/proto.log" ]' || fail "weston's protocol log stays empty"
    # weston's X11 backend moves its pointer by the difference between two X
    # motion events, from where the last EnterNotify put it. Its window maps
    # under the X pointer, and weston may handle that EnterNotify before its
    # output has the transform of its first repaint: the place is NaN, the
    # pointer sits at (0, 0), and every later move lands off by where the
    # first one went. Into the far corners, where weston holds its pointer at
    # the output's edge, the two pointers come together; the desktop's
    # report of the pointer proves it before any test moves it.
    xdotool mousemove $((SCREEN_W - 1)) $((SCREEN_H - 1)) mousemove 0 0
    mouse_to $((SCREEN_W / 2)) $((SCREEN_H / 2)) "background for output"
}

# Moves the mouse to x y on the screen. On Wayland returns once weston has
# told the window whose title matches `$3` (or the desktop: "background for
# output") that the pointer is there: a click then goes where it should.
mouse_to() {
    xdotool mousemove "$1" "$2"
    wayland || return 0
    poll 5 pointer_at "$3" "$1" "$2" ||
        fail "weston put the pointer at '$(pointer_report)', not on '$3' at $1,$2 (surface, place in it)"
}

# "client surface-id x y" of the surface weston last put the pointer on,
# with the place in it in logical pixels: from the last pointer enter or
# motion it sent any client; empty after a leave. The surface is "?" when
# its enter came before the log began, as the desktop's does.
pointer_report() {
    grep -o "client [0-9a-fx]* ev wl_pointer@[0-9]*\.\(enter\|leave\|motion\)([^)]*)" "$WORK/proto.log" |
        awk '{
            key = $2 " " $4; sub(/\..*/, "", key); gsub(/[(),]/, " "); split($4, call, ".")
            if (call[2] == "enter") { sub(/wl_surface@/, "", $6); on[key] = $6; last = $2 " " $6 " " $7 " " $8 }
            else if (call[2] == "motion") last = $2 " " (key in on ? on[key] : "?") " " $6 " " $7
            else { last = ""; on[key] = "" }
        } END { print last }'
}

# "surface-id x y" of the window whose title matches (or the desktop), its
# place in logical pixels, from weston's scene graph; a Wayland client's
# window or an X client's of XWayland.
scene_surface() {
    scene | awk -v want="$1" '
        /^\tView / {
            ok = 0
            if ($0 ~ /top-level window \047/) {
                t = $0; sub(/^[^\047]*\047/, "", t); sub(/\047( of |, 0x).*/, "", t); ok = t ~ want
            }
            else ok = want == "background for output" && /background for output/
            if (ok && match($0, /surface ID [0-9]+/)) id = substr($0, RSTART + 11, RLENGTH - 11)
            next
        }
        ok && /position:/ { gsub(/[^0-9-]+/, " "); split($0, p, " "); print id, p[1], p[2]; exit }'
}

# The client (as the protocol log names it) that last gave a window a title
# that matches: surface numbers are each client's own.
title_client() {
    grep -o 'client [0-9a-fx]* rq xdg_toplevel@[0-9]*\.set_title(".*")$' "$WORK/proto.log" |
        awk -v want="$1" '{ t = $0; sub(/^[^"]*"/, "", t); sub(/"\)$/, "", t); if (t ~ want) c = $2 } END { print c }'
}

# Whether weston last put the pointer on the window `$1` (or the desktop)
# at screen pixel x y (`$2`, `$3`).
pointer_at() {
    local surface sx sy client=""
    read -r surface sx sy <<<"$(scene_surface "$1")"
    [ -n "$surface" ] || return 1
    # The desktop's enter came before the log began: any client's motion
    # with no enter known is the desktop's.
    if [ "$1" = "background for output" ]; then surface="$surface|?"; else client=$(title_client "$1"); fi
    awk -v at="$(pointer_report)" -v want="^($surface)\$" -v client="$client" -v x=$(($2 - sx * UI_SCALE)) \
        -v y=$(($3 - sy * UI_SCALE)) -v s="$UI_SCALE" 'BEGIN {
            n = split(at, a, " ")
            exit !(n == 4 && a[2] ~ want && (client == "" || a[1] == client) && (a[3] - x / s) ^ 2 < 0.0001 &&
                (a[4] - y / s) ^ 2 < 0.0001)
        }'
}

# Whether the keyboard went last to the window whose title matches.
has_keyboard() {
    local surface _
    read -r surface _ <<<"$(scene_surface "$1")"
    [ -n "$surface" ] &&
        grep -o "client [0-9a-fx]* ev wl_keyboard@[0-9]*\.\(enter\|leave\)([0-9]*, wl_surface@[0-9]*" "$WORK/proto.log" |
        tail -n 1 | grep -q "^client $(title_client "$1") ev wl_keyboard@[0-9]*\.enter([0-9]*, wl_surface@$surface\$"
}

# The compositor's scene graph.
scene() { timeout 2 weston-debug scene-graph 2>/dev/null || true; }

# The dialogs draw a title bar of TITLE_BAR logical pixels above their
# inside, on X11 and on Wayland; the console has none.
TITLE_BAR=24

# "x y w h" of the inside of the game's shown top-level windows whose title
# matches, in screen pixels. The dialogs are opaque; the console is
# see-through and all inside.
scene_windows() {
    scene | awk -v want="$1" -v s="$UI_SCALE" -v bar="$TITLE_BAR" '
        function box(line, top,   a) {
            gsub(/->/, " ", line); gsub(/[^0-9-]+/, " ", line); split(line, a, " ")
            return a[1] * s " " (a[2] + top) * s " " (a[3] - a[1]) * s " " (a[4] - a[2] - top) * s
        }
        /^\tView / {
            ok = 0; pos = ""
            if ($0 ~ /role xdg_toplevel/) { t = $0; sub(/^[^\047]*\047/, "", t); sub(/\047 of .*/, "", t); ok = t ~ want }
            next
        }
        ok && /position:/ { at = $0; pos = box(at, 0); next }
        ok && /fully opaque/ { pos = box(at, bar); next }
        ok && /opaque: \(/ { pos = box($0, bar); next }
        ok && /outputs:/ { print pos; ok = 0 }'
}

start_game() {
    "${GAME_DIR:?}/vurtle-quimp" >"$WORK/game.log" 2>&1 &
    GAME_PID=$!
    echo "$GAME_PID" >"$WORK/game.pid"
    echo "$GAME_PID" >>"$WORK/games"
    PIDS+=($GAME_PID)
}

# Whether a window whose title matches is shown.
shown() {
    if wayland; then [ -n "$(scene_windows "$1")" ]; else xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; fi
}

# Waits for a visible window whose title matches, prints its id (on Wayland
# the title itself, once the window has kept its place and size a moment).
wait_window() {
    local name=$1 id
    STEADY=""
    if [ -s "$WORK/game.pid" ] && ended "$(cat "$WORK/game.pid")"; then
        fail "the game ended before it showed '$1': $(log_tail "$WORK/game.log" 3)"
    fi
    if wayland; then
        poll 10 steady scene_windows "$1" || fail "no window named '$1'"
        echo "$1"
        return 0
    fi
    poll 10 eval 'id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) && [ -n "$id" ]' ||
        fail "no window named '$1'"
    # Then until the window manager has framed it and it keeps its place.
    poll 5 framed_steady "$id" || fail "window '$1' does not settle"
    echo "$id"
}
framed_steady() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q = && steady window_geometry "$1"; }

ended() { ! ours "$1"; }
wait_gone() {
    poll 10 ended "$1" && return
    stacks "$1"
    fail "process $1 did not end"
}

# Where a process that should have ended stands: its threads' stacks, and
# on Wayland the game's last words to weston.
stacks() {
    if command -v gdb >/dev/null; then
        timeout 30 gdb -p "$1" -batch -ex "thread apply all bt" >"$WORK/stacks-$1.txt" 2>&1 || true
        echo "its threads' stacks: $WORK/stacks-$1.txt" >&2
    fi
    if wayland && [ -s "$WORK/proto.log" ]; then
        echo "the game's last requests to weston:" >&2
        grep "client $(title_client "$CONSOLE_TITLE") rq" "$WORK/proto.log" | tail -n 3 >&2 || true
    fi
}

# x y w h of a window's inside, in screen coordinates.
window_geometry() {
    if wayland; then
        scene_windows "$1" | head -n 1
        return
    fi
    local bar=0 x y w h
    has_title_bar "$1" && bar=$((TITLE_BAR * UI_SCALE))
    read -r x y w h < <(x_geometry "$1")
    echo "$x $((y + bar)) $w $((h - bar))"
}

# "x y w h" of X window $1, the whole of it, on the screen.
x_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Whether an X window is one of the dialogs, which draw their own title bar.
has_title_bar() {
    xdotool getwindowname "$1" 2>/dev/null | grep -Eqx "$START_TITLE|$ABOUT_TITLE|$KEYS_TITLE"
}

# Whether a window at x y of size w h lies wholly on the screen.
on_screen() { [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$SCREEN_W" ] && [ $(($2 + $4)) -le "$SCREEN_H" ]; }

# The console's size "w h" at `$1` screen pixels per console pixel (default
# UI_SCALE): its picture's, Im_Base, which is the whole window.
console_size() {
    local w h
    read -r _ _ w h <<<"$(place Im_Base)"
    echo "$(px "$w" "${1:-$UI_SCALE}") $(px "$h" "${1:-$UI_SCALE}")"
}

# Fails unless the console window at x y of size w h has the console's size
# at the desktop's scale and stands where it was put: centred on the screen,
# or on Wayland, where the compositor places it, wholly on the screen.
expect_console_placed() {
    local x=$1 y=$2 w=$3 h=$4 cw ch
    read -r cw ch <<<"$(console_size)"
    [ "$w" = "$cw" ] && [ "$h" = "$ch" ] || fail "console is ${w}x${h}, not ${cw}x${ch}"
    if wayland; then
        on_screen "$x" "$y" "$w" "$h" || fail "console off the screen at $x,$y"
    else
        [ "$x" = $(((SCREEN_W - w) / 2)) ] && [ "$y" = $(((SCREEN_H - h) / 2)) ] || fail "console at $x,$y, not centred"
    fi
}

# Gives a window the keyboard, through the window manager where it can; on
# Wayland by a click on a part of it that does nothing: the console's case
# near its top-left corner (dialogs open over its middle), a dialog's title
# bar.
focus() {
    if wayland; then
        local x y w h
        read -r x y w h < <(window_geometry "$1")
        if [ "$w" -gt "$(px 600)" ]; then
            mouse_to $((x + $(px 40))) $((y + $(px 30))) "$1"
        else
            mouse_to $((x + w / 2)) $((y + $(px 8))) "$1"
        fi
        xdotool click 1
        poll 5 has_keyboard "$1" || fail "window '$1' does not take the keyboard"
        return
    fi
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

# On Wayland, waits until the window has the keyboard: a key sent before
# goes to the window that had it.
keyboard_on() {
    wayland || return 0
    poll 5 has_keyboard "$1" || fail "window '$1' does not have the keyboard"
}

# Presses the left button at x y of window `$3`, to drag the window. On
# Wayland returns once the compositor has taken the move over, which it
# tells its desktop shell by asking for the move cursor: motion before that
# goes to the window, which leaves moving to the compositor.
drag_start() {
    local grabs
    wayland && grabs=$(moves_grabbed)
    mouse_to "$1" "$2" "$3"
    xdotool mousedown 1
    wayland || return 0
    poll 5 eval '[ "$(moves_grabbed)" -gt "$grabs" ]' || fail "weston did not take the drag of '$3' over"
}
moves_grabbed() { grep -c "ev weston_desktop_shell@[0-9]*\.grab_cursor(" "$WORK/proto.log" || true; }

# Closes the console window as the desktop would; on Wayland, where weston
# has no key for it, by Esc, the menu's Exit.
close_console() {
    if wayland; then
        focus "$1"
        xdotool key Escape
        return
    fi
    xdotool key --window "$1" alt+F4 2>/dev/null || true
    xdotool key alt+F4
}

# A length or place of `$1` logical pixels, scaled by `$2` (default
# UI_SCALE) into screen pixels and rounded as the program rounds.
px() { awk -v v="$1" -v s="${2:-$UI_SCALE}" 'BEGIN { r = v * s; printf "%d", (r >= 0 ? int(r + 0.5) : -int(-r + 0.5)) }'; }

screenshot() {
    if wayland; then
        rm -f "$WORK"/wayland-screenshot-*.png
        (cd "$WORK" && weston-screenshooter >/dev/null 2>&1) && mv "$WORK"/wayland-screenshot-*.png "$WORK/$1.png"
    else
        import -window root "$WORK/$1.png"
    fi
    echo "$WORK/$1.png"
}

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
    local splash=$1 item=$2 x y w h shown
    read -r x y w h < <(window_geometry "$splash")
    shown=$(windows)
    mouse_to $((x + $(px 180))) $((y + $(px 268))) "$splash"
    xdotool click 1
    poll 5 more_windows_than "$shown" || fail "the sound list does not open"
    keyboard_on "$splash"
    # Keys queue in order behind the list's opening.
    for _ in $(seq "$item"); do xdotool key Down; done
    xdotool key Return
    poll 5 as_many_windows_as "$shown" || fail "the sound list stays open"
}

click_play() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    mouse_to $((x + $(px 127))) $((y + $(px 306))) "$1"
    xdotool click 1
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
    mouse_to $((x + $(px "$ex"))) $((y + $(px "$ey"))) "$1"
}

# How many of the game's windows are visible (a menu or an open list counts).
windows() {
    if wayland; then
        scene | grep -c "role xdg_\(toplevel\|popup\), PID $(cat "$WORK/game.pid")" || true
        return
    fi
    xdotool search --onlyvisible --classname vurtle-quimp 2>/dev/null | wc -l
}
more_windows_than() { [ "$(windows)" -gt "$1" ]; }
as_many_windows_as() { [ "$(windows)" -le "$1" ]; }

# Right-clicks the console's screen and, once its menu is open, picks the
# menu's Nth command by the keyboard ("About..." is the first, "Keys
# settings" the sixth, "Exit" the seventh); menu_select leaves it to the
# caller to press Return.
menu_select() {
    local console=$1 n=$2 shown
    focus "$console"
    shown=$(windows)
    point_at "$console" Im_SchermoTop
    xdotool click 3
    poll 5 more_windows_than "$shown" || fail "no menu"
    for _ in $(seq "$n"); do xdotool key Down; done
}
menu_command() {
    menu_select "$@"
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
    mouse_to $((x + $(px "$ex"))) $((y + $(px "$ey"))) "$console"
    xdotool click 1
}

# Starts the game with "(no sound)" already chosen and returns the console id.
start_console() {
    mkdir -p "$(dirname "$SETTINGS")"
    grep -qi '^SoundMode=' "$SETTINGS" 2>/dev/null || printf '[General]\nSoundMode=2\n' >>"$SETTINGS"
    start_game
    local splash
    splash=$(wait_window "$START_TITLE")
    click_play "$splash"
    wait_window "$CONSOLE_TITLE"
}

