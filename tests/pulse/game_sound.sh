#!/usr/bin/env bash
# The game with sound through a real audio server, AUDIO_SERVER: "pulse", a
# PulseAudio server, through SDL's PulseAudio driver; or "pipewire", PipeWire
# without its PulseAudio stand-in, which the game reaches through SDL's own
# PipeWire driver by its order of SDL's drivers alone.
#
# The program plays Game B with a random player while the sink's monitor is
# recorded; every sound the session played (as the headless driver replays
# the session) must be in the recording, in order, each once, with nothing
# else and nothing clipped, and the stream must carry the game's title.
# Then the server is stopped in mid-game and started again: the sound must
# come back by itself within 2 seconds, and be just as whole. Last, the
# server restarts while the game is silent, which the game learns only at
# its next sound: that sound must still be heard, if a little late. With
# PipeWire, the silent game's stream must leave the server meanwhile, as a
# stream there has the server wake the game for every buffer.
AUDIO_SERVER=${AUDIO_SERVER:-pulse}
source "$(dirname "$0")/../e2e/lib.sh"
: "${SOUND_CHECK:?SOUND_CHECK must name vq-sound-check}"
# How late the first sound of each check may come, and how far each next
# one may stray from the session's timing: with PipeWire a first sound may
# open the device closed to rest, and sounds start on the edges of the
# server's 21 ms buffers.
case "$AUDIO_SERVER" in
    pulse) export SDL_AUDIODRIVER=pulseaudio && FIRST_LATE="0 0 100" STEP=40 ;;
    pipewire) unset SDL_AUDIODRIVER && FIRST_LATE="400 400 400" STEP=60 ;;
    *) fail "AUDIO_SERVER is pulse or pipewire, not '$AUDIO_SERVER'" ;;
esac
read -r -a FIRST_LATE <<<"$FIRST_LATE"
source "$(dirname "$0")/$AUDIO_SERVER.sh"
rate_name=${AUDIO_SERVER^^}_RATE
RATE=${!rate_name}
start_server() { "start_$AUDIO_SERVER" "$@"; }
stop_server() { "stop_$AUDIO_SERVER"; }
TITLE=$(title_text Program)
# Frames recorded so far into file $1, stereo 16-bit.
recorded_frames() { echo $(($(stat -c %s "$1") / 4)); }
named_stream() { playing_streams | grep -qxF "$TITLE"; }
no_stream() { [ -z "$(playing_streams)" ]; }

mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=0\n' >"$SETTINGS"  # "Windows MM"
start_server "$WORK/before.raw"
start_x
"$GAME_DIR/vurtle-quimp" --record "$WORK/session.sim" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
PIDS+=($GAME_PID)
splash=$(wait_window "$START_TITLE")
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")

# The default position keys, one at random every 0.2 s: catches and misses.
press_keys() {
    local end=$((SECONDS + $1)) keys=qpal
    focus "$console"
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key "${keys:$((RANDOM % 4)):1}"
        sleep 0.2
    done
}
ms_now() { echo $(($(date +%s%N) / 1000000)); }
# How busy the machine was: a game that waited for a processor plays late.
busy() { awk '/^some/ { sub("avg10=", "", $2); printf " (the processors were wanted by a waiting task %s %% of the last 10 s)", $2 }' /proc/pressure/cpu 2>/dev/null || true; }

# ACL silences everything: its moment in the session and in the recording
# line the two up.
click_element "$console" Puls_ACL
anchor1=$(recorded_frames "$WORK/before.raw")
began=$(ms_now)
click_element "$console" Puls_GameB
press_keys 10
poll 5 named_stream || fail "no stream named '$TITLE' on the server, only: $(playing_streams | paste -sd,)"
killed_after=$(($(ms_now) - began))
stop_server
sleep 1
start_server "$WORK/after.raw"
restarted=$(ms_now)
# The game went on meanwhile; 2 s after the restart its sound must be back.
sleep "$(awk -v ms=$((restarted + 2000 - $(ms_now))) 'BEGIN { printf "%.3f", (ms > 0 ? ms : 0) / 1000 }')"
click_element "$console" Puls_ACL
anchor2=$(recorded_frames "$WORK/after.raw")
echo "ACL $(($(ms_now) - restarted)) ms after the server came back"
click_element "$console" Puls_GameB
press_keys 8
click_element "$console" Puls_ACL
if [ "$AUDIO_SERVER" = pipewire ]; then
    # The device closes once it has been silent 5 s, longer than a game's pauses.
    poll 10 no_stream || fail "the silent game keeps its stream on the server: $(playing_streams | paste -sd,)"
else
    sleep 0.5
fi
stop_server
sleep 0.5
start_server "$WORK/rested.raw"
sleep 1
click_element "$console" Puls_ACL
anchor3=$(recorded_frames "$WORK/rested.raw")
click_element "$console" Puls_GameB
press_keys 5
click_element "$console" Puls_ACL
sleep 0.5
focus "$console"
xdotool key Escape
wait_gone "$GAME_PID"
stop_server

"$CONSOLE_SIM" "$WORK/session.sim" >"$WORK/replay.out"
# Each play at its session time, and how late its tick really came, as the
# recording notes a tick 10 ms or more late: a starved game makes its
# sounds late, and the recording must have them where they were made.
awk 'FNR == NR { if ($1 == "#" && $2 == "tick" && $3 == "due") { sub("@", "", $4); late[$4] = $6 } next }
    / sound Play / { sub("@", "", $1); print $1, $4, late[$1] + 0 }' "$WORK/session.sim" "$WORK/replay.out" >"$WORK/plays.txt"
read -r -a stops <<<"$(awk '/ sound Stop -3$/ { sub("@", "", $1); printf "%s ", $1 }' "$WORK/replay.out")"
[ "${#stops[@]}" -ge 5 ] || fail "the replay shows ${#stops[@]} ACL silences, not 5"

# Before the stop: the sounds up to shortly before the server went away.
"$SOUND_CHECK" "$GAME_DIR/SOUND" "$RATE" "$WORK/before.raw" "$WORK/plays.txt" \
    "${stops[0]}" $((stops[0] + killed_after - 300)) "$anchor1" "${stops[0]}" "${FIRST_LATE[0]}" "$STEP" ||
    fail "the sound before the server stopped is not what the session played$(busy)"
# After the restart: every sound from 2 s on.
"$SOUND_CHECK" "$GAME_DIR/SOUND" "$RATE" "$WORK/after.raw" "$WORK/plays.txt" \
    "${stops[1]}" "${stops[2]}" "$anchor2" "${stops[1]}" "${FIRST_LATE[1]}" "$STEP" ||
    fail "the sound after the server came back is not what the session played$(busy)"
# After the restart unnoticed: every sound, the first one waiting for the
# device to come back.
"$SOUND_CHECK" "$GAME_DIR/SOUND" "$RATE" "$WORK/rested.raw" "$WORK/plays.txt" \
    "${stops[3]}" "${stops[4]}" "$anchor3" "${stops[3]}" "${FIRST_LATE[2]}" "$STEP" ||
    fail "the sound after a restart while the game was silent is not what the session played$(busy)"
echo "game sound through $AUDIO_SERVER: ok"
