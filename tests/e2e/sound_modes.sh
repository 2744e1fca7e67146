#!/usr/bin/env bash
# PLAY with a sound mode: with the SOUND folder beside the program the console
# comes up (on SDL's silent driver), and so it does, silently, without the
# sound module; without SOUND the error box appears, OK ends the program, and
# no sound mode stays chosen.
source "$(dirname "$0")/lib.sh"
start_x

# Starts the program of folder $1 and presses PLAY with sound list item $2.
play_from() {
    GAME_DIR=$1 start_game
    splash=$(wait_window "$START_TITLE")
    choose_sound "$splash" "$2"
    click_play "$splash"
}

play_from "$GAME_DIR" 0
wait_window "$CONSOLE_TITLE" >/dev/null
[ "$(setting SoundMode)" = 0 ] || fail "SoundMode not 0"
kill "$GAME_PID"
wait_gone "$GAME_PID"

# The program and its samples, without the sound module: like a machine
# without an audio device.
mkdir -p "$WORK/silent"
cp -r "$GAME_DIR/vurtle-quimp" "$GAME_DIR/SOUND" "$WORK/silent/"
rm -f "$SETTINGS"
play_from "$WORK/silent" 0
wait_window "$CONSOLE_TITLE" >/dev/null
[ "$(setting SoundMode)" = 0 ] || fail "SoundMode not 0 without the sound module"
kill "$GAME_PID"
wait_gone "$GAME_PID"

# The same program in a folder of its own, without SOUND.
mkdir -p "$WORK/bare"
cp "$GAME_DIR/vurtle-quimp" "$WORK/bare/"
rm -f "$SETTINGS"
play_from "$WORK/bare" 1
box=$(wait_window "^Error$")
read -r bx by bw bh < <(window_geometry "$box")
centre_x=$((bx + bw / 2 - SCREEN_W / 2))
[ "${centre_x#-}" -le 30 ] || fail "error box not centred ($bx,$by ${bw}x${bh})"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone "$GAME_PID"
[ "$(setting SoundMode)" = -1 ] || fail "SoundMode is $(setting SoundMode), not -1"
echo "sound modes: ok"
