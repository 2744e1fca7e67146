#!/usr/bin/env bash
# The program ends at once whichever way the console is closed: Esc, the
# menu's Exit, or the desktop's close (on X11 the window manager's Alt+F4;
# weston 10 has no way to close a Wayland client's window, and the close
# event it would send reaches the program as the X11 one does), with sound
# and without, many times over. Each key goes to the console once it has
# the keyboard, the earliest moment a player could press it.
source "$(dirname "$0")/lib.sh"
start_x
ROUNDS=${ROUNDS:-2}
LIMIT_MS=${LIMIT_MS:-1000}
ways=(escape exit)
wayland || ways+=(desktop)

# Microseconds on the wall clock, and a pause of 10 ms, without a process.
now_us() { NOW=${EPOCHREALTIME/./}; }
mkfifo "$WORK/pause"
exec 9<>"$WORK/pause"  # nothing is ever written to it
pause() { read -r -t 0.01 -u 9 || true; }

# Whether process $2 ends within `$1` ms of the moment BEGAN.
ends_within() {
    while ! ended "$2"; do
        now_us
        [ $((NOW - BEGAN)) -lt $(($1 * 1000)) ] || return 1
        pause
    done
    now_us
}

slowest=0
for round in $(seq "$ROUNDS"); do
    for way in "${ways[@]}"; do
        for mode in 2 0; do  # "(no sound)", "Windows MM" (on SDL's silent driver)
            mkdir -p "$(dirname "$SETTINGS")"
            printf '[General]\nSoundMode=%s\n' "$mode" >"$SETTINGS"
            start_game
            splash=$(wait_window "$START_TITLE")
            click_play "$splash"
            console=$(wait_window "$CONSOLE_TITLE")
            case $way in
                escape)
                    focus "$console"
                    xdotool key Escape
                    ;;
                exit)
                    menu_select "$console" 7
                    xdotool key Return
                    ;;
                desktop)
                    focus "$console"
                    xdotool key alt+F4
                    ;;
            esac
            now_us
            BEGAN=$NOW  # xdotool has delivered the key
            if ! ends_within "$LIMIT_MS" "$GAME_PID"; then
                stacks "$GAME_PID"
                fail "round $round: the program still runs $LIMIT_MS ms after $way, sound mode $mode"
            fi
            took=$(((NOW - BEGAN) / 1000))
            [ "$took" -gt "$slowest" ] && slowest=$took
            wait "$GAME_PID" 2>/dev/null || fail "round $round: the program ended with a failure after $way: $(log_tail "$WORK/game.log")"
        done
    done
done
closes=$((ROUNDS * ${#ways[@]} * 2))

# On Wayland the toolkit makes a window active a round trip to the
# compositor after the keyboard came to it; Esc pressed before that must end
# the program too. The game is held still while weston hands it the
# keyboard, as the manual's window (a program of its own) that had it goes,
# and Esc after it, so that the game finds both waiting.
if wayland; then
    printf '[General]\nSoundMode=2\n' >"$SETTINGS"
    for round in $(seq "$ROUNDS"); do
        start_game
        splash=$(wait_window "$START_TITLE")
        click_play "$splash"
        console=$(wait_window "$CONSOLE_TITLE")
        focus "$console"
        xdotool key F4
        manual=$(wait_window "$MANUAL_TITLE")
        keyboard_on "$manual"
        kill -STOP "$GAME_PID"
        kill "$(scene | sed -n "s/.*role xdg_toplevel, PID \([0-9]*\),.*'Vurtle Quimp - Manual'.*/\1/p" | head -n 1)"
        poll 5 has_keyboard "$console" || fail "round $round: weston did not give the held console the keyboard"
        xdotool key Escape
        kill -CONT "$GAME_PID"
        now_us
        BEGAN=$NOW
        if ! ends_within "$LIMIT_MS" "$GAME_PID"; then
            stacks "$GAME_PID"
            fail "round $round: the program still runs $LIMIT_MS ms after Esc came with the keyboard"
        fi
        took=$(((NOW - BEGAN) / 1000))
        [ "$took" -gt "$slowest" ] && slowest=$took
        closes=$((closes + 1))
    done
fi
echo "closing: ok ($closes closes, the slowest ended $slowest ms after the key)"
