#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) end the
# game as the menu's Exit does, within a second: the recording ends with the
# state the game ended in, which its replay reaches, the settings file stays
# as it was, and the game dies of the signal, as its parent expects. A
# signal the game was started ignoring (nohup's SIGHUP) stays ignored.
source "$(dirname "$0")/lib.sh"

mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\nHiScoreA=31\n' >"$SETTINGS"
start_x

ms_now() { echo $(($(date +%s%N) / 1000000)); }
running() { kill -0 "$GAME_PID" 2>/dev/null; }

# Starts the game, recording into $WORK/$1.sim, with the signals' default
# actions (a script's background job ignores SIGINT) but those of `$2`
# (a comma-separated list) ignored.
start_recorded() {
    env --default-signal=TERM,HUP,INT ${2:+--ignore-signal=$2} \
        "$GAME_DIR/vurtle-quimp" --record "$WORK/$1.sim" >"$WORK/$1.log" 2>&1 &
    GAME_PID=$!
    echo "$GAME_PID" >"$WORK/game.pid"
    PIDS+=($GAME_PID)
    SPLASH=$(wait_window "$START_TITLE")
}

to_console() {
    click_play "$SPLASH"
    CONSOLE=$(wait_window "$CONSOLE_TITLE")
}

# Sends signal $1 to the game, which must end by it within a second, with
# its recording $2 whole and the settings as they were.
end_by() {
    local signal=$1 name=$2 sent took status=0
    cp "$SETTINGS" "$WORK/settings.before"
    sent=$(ms_now)
    kill -"$signal" "$GAME_PID"
    for _ in $(seq 200); do running || break; sleep 0.005; done
    took=$(($(ms_now) - sent))
    running && fail "SIG$signal, $name: the game still runs ${took} ms after it"
    wait "$GAME_PID" || status=$?
    [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal, $name: exit status $status"
    grep -qx "# SIG$signal ended the program" "$WORK/$name.sim" || fail "SIG$signal, $name: the recording does not say so"
    "$CONSOLE_SIM" --check "$WORK/$name.sim" >"$WORK/$name.check" 2>&1 ||
        fail "SIG$signal, $name: the replay differs: $(tail -n 3 "$WORK/$name.check")"
    grep -qx identical "$WORK/$name.check" || fail "SIG$signal, $name: $(cat "$WORK/$name.check")"
    cmp -s "$SETTINGS" "$WORK/settings.before" || fail "SIG$signal, $name: the settings changed: $(cat "$SETTINGS")"
    echo "SIG$signal, $name: ended in $took ms, the recording whole"
}

# On the start window.
start_recorded start-window
end_by TERM start-window

# In a game, with the keys pressed.
start_recorded game
to_console
click_element "$CONSOLE" Puls_GameA
focus "$CONSOLE"
for key in q p a l q; do xdotool key "$key"; done
end_by HUP game

# Showing the clock.
start_recorded clock
to_console
click_element "$CONSOLE" Puls_Time
end_by INT clock

# Started with SIGHUP ignored: the game keeps running through it, as long as
# the game would take to end by it.
start_recorded nohup HUP
to_console
kill -HUP "$GAME_PID"
holds 1 running || fail "SIGHUP ended the game started with SIGHUP ignored"
end_by TERM nohup
