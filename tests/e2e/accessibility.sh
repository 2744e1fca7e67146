#!/usr/bin/env bash
# The game as a screen reader (Orca) finds it over AT-SPI: the start window,
# the console, the about box and the keys dialog with their controls named,
# the console's readout following a game through change events, and, with
# accessibility on but no accessibility bus, nothing printed at all.
# It runs in a D-Bus session of its own, starts the accessibility bus as a
# desktop does, and turns the screen reader's switch on as Orca does.
here=$(cd "$(dirname "$0")" && pwd)
missing=""
for need in dbus-run-session:dbus-bin dbus-daemon:dbus-daemon gdbus:libglib2.0-bin \
    /usr/libexec/at-spi-bus-launcher:at-spi2-core /usr/libexec/at-spi2-registryd:at-spi2-core; do
    command -v "${need%%:*}" >/dev/null 2>&1 || missing+=" ${need#*:}"
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=" python3-pyatspi"
if [ -n "$missing" ]; then
    echo "FAIL: missing for the accessibility test:$missing" >&2
    exit 1
fi
if [ -z "${VQ_OWN_SESSION_BUS:-}" ]; then
    export VQ_OWN_SESSION_BUS=1
    # Without the bus's own chatter (an unprivileged bus cannot raise its
    # file limit, and it tells of every service it starts).
    dbus-run-session -- bash "$0" "$@" 2>&1 | grep -v "Failed to set fd limit\|^dbus-daemon\["
    exit "${PIPESTATUS[0]}"
fi
source "$here/lib.sh"
atspi() { /usr/bin/python3 "$here/atspi.py" "$@"; }
export QT_ACCESSIBILITY=1
start_x
mkdir -p "$(dirname "$SETTINGS")"

# Plays a little: PLAY, a game of Game A, ACL; then closes the console.
play_a_little() {
    local splash console
    splash=$(wait_window "$START_TITLE")
    click_play "$splash"
    console=$(wait_window "$CONSOLE_TITLE")
    click_element "$console" Puls_GameA
    click_element "$console" Puls_ACL
    close_console "$console"
    wait_gone "$GAME_PID"
}

# 1. Accessibility asked for, no accessibility bus: not a word on the
# terminal, with the session bus and without any.
printf '[General]\nSoundMode=2\n' >"$SETTINGS"
start_game
play_a_little
[ ! -s "$WORK/game.log" ] || fail "with no accessibility bus the game printed: $(head -n 3 "$WORK/game.log")"
env -u DBUS_SESSION_BUS_ADDRESS "$GAME_DIR/vurtle-quimp" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
echo "$GAME_PID" >"$WORK/game.pid"
PIDS+=("$GAME_PID")
play_a_little
[ ! -s "$WORK/game.log" ] || fail "with no session bus the game printed: $(head -n 3 "$WORK/game.log")"

# 2. The accessibility bus, its registry, the screen reader's switch, and a
# listener for changed names, all before the game starts, so that the game
# knows of the listener from its first moment.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/a11y-bus.log" 2>&1 &
PIDS+=($!)
a11y_bus() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
poll 10 a11y_bus || fail "no accessibility bus (org.a11y.Bus) came up: $(head -n 3 "$WORK/a11y-bus.log")"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" >/dev/null ||
    fail "the screen reader's switch cannot be set"
# Not through the function: its subshell would be the process the clean-up
# ends, and the listener left running.
/usr/bin/python3 "$here/atspi.py" listen vurtle-quimp "$WORK/said" >"$WORK/listener.log" 2>&1 &
PIDS+=($!)
poll 10 grep -qx ready "$WORK/listener.log" || fail "the AT-SPI listener does not start: $(head -n 3 "$WORK/listener.log")"

# Whether the game shows a screen reader an object of role $1 named $2, with
# the description $3 when given.
TREE="$WORK/tree"
has() {
    atspi tree vurtle-quimp >"$TREE" 2>/dev/null &&
        awk -F'|' -v r="$1" -v n="$2" -v d="${3-*}" '$2 == r && $3 == n && (d == "*" || $4 == d) { found = 1 }
            END { exit !found }' "$TREE"
}
expect() {
    poll 10 has "$@" || fail "a screen reader finds no $1 '$2'${3+ described '$3'}"
}
# Whether a listened change made the readout say $1.
said() { grep -qxF "$1" "$WORK/said"; }
hear() { poll "${2:-10}" said "$1" || fail "the readout never said '$1'; it said: $(tail -n 3 "$WORK/said" | tr '\n' '/')"; }

: >"$SETTINGS"  # no sound mode yet: a grey PLAY
start_game
splash=$(wait_window "$START_TITLE")
expect dialog "$(title_text Start)"
expect panel "$(title_text Start)"
expect image "The Vurtle Quimp console"
expect link "www.example.org/vurtle-quimp" "https://www.example.org/vurtle-quimp/"
expect link "vurtle.quimp@example.org" "mailto:vurtle.quimp@example.org"
expect "push button" "- PLAY -" "Select a sound mode first"
atspi labelled vurtle-quimp "combo box" | grep -qx "Select sound mode:" ||
    fail "the sound list is not labelled 'Select sound mode:'"

# The keyboard alone: down the list to "(no sound)", Return for PLAY.
focus "$splash"
xdotool key Down Down Down Return
console=$(wait_window "$CONSOLE_TITLE")
expect frame "$(title_text Program)"
expect label "All segments lit, 12:00 AM"
while IFS='|' read -r name description; do
    expect "push button" "$name" "$description"
done <<'EOF'
Game A|Click to start Game A (hold to view hiscore)
Game B|Click to start Game B (hold to view hiscore)
Time|Click to view current time (hold to view alarm time)
ACL|Click to reset game
Alarm|Button disabled
Upper-left pad|Use key Q
Upper-right pad|Use key P
Lower-left pad|Use key A
Lower-right pad|Use key L
EOF

# A game of Game B, heard as it goes: its best score while held, its score
# from 0, and a point caught by moving the vurtle to the ramp whose quimp
# has come furthest, as the screen shows it.
point_at "$console" Puls_GameB
xdotool mousedown 1
hear "Game B, best score 0"
xdotool mouseup 1
poll 10 grep -q "^Game B, score 0" "$WORK/said" || fail "no game of Game B heard: $(tail -n 3 "$WORK/said" | tr '\n' '/')"
read -r x y _ < <(window_geometry "$console")
chase() {
    local shot ramp step best="" furthest=0
    grep -q "^Game B, score 1\b" "$WORK/said" && return 0
    shot=$(screenshot ramps)
    for ramp in NW NE SW SE; do
        for step in 5 4 3 2 1; do
            if [ "$(element_ink "$shot" "$x" "$y" "Im_Enemy$ramp$step")" -gt 10 ]; then
                [ "$step" -gt "$furthest" ] && { furthest=$step; best=$ramp; }
                break
            fi
        done
    done
    case $best in NW) xdotool key q ;; NE) xdotool key p ;; SW) xdotool key a ;; SE) xdotool key l ;; esac
    return 1
}
poll 40 chase || fail "no point heard in Game B: $(tail -n 3 "$WORK/said" | tr '\n' '/')"

# ACL and the clock.
click_element "$console" Puls_ACL
hear "All segments lit, 12:00 AM"
click_element "$console" Puls_Time
clock_said() { said "Clock, $(date '+%-I:%M %p')"; }
poll 10 clock_said || fail "the clock was heard as '$(tail -n 1 "$WORK/said")' at $(date '+%-I:%M %p')"

# The keys dialog: its lists named by their labels, ACCEPT pressed by the
# screen reader.
menu_command "$console" 6
wait_window "$KEYS_TITLE" >/dev/null
expect dialog "$(title_text Keys)"
expect panel "$(title_text Keys)"
labels=$(atspi labelled vurtle-quimp "combo box" | sort | tr '\n' ' ')
[ "$labels" = "lower-left lower-right upper-left upper-right " ] || fail "the keys dialog's lists are labelled: $labels"
expect "push button" "- ACCEPT -"
atspi press vurtle-quimp "push button" "- ACCEPT -" || fail "the screen reader cannot press ACCEPT"
poll 5 eval '! shown "$KEYS_TITLE"' || fail "ACCEPT pressed by the screen reader leaves the keys dialog open"

# The about box: its picture named, its drawn x a button named Close.
focus "$console"
xdotool key F1
wait_window "$ABOUT_TITLE" >/dev/null
expect dialog "$(title_text About)"
expect image "The console's screen in play"
expect label "Odran Pellisk"
expect "push button" "Close"
atspi press vurtle-quimp "push button" "Close" || fail "the screen reader cannot press Close"
poll 5 eval '! shown "$ABOUT_TITLE"' || fail "Close pressed by the screen reader leaves the about box open"
echo "accessibility: ok"
