#!/usr/bin/env bash
# How late the game's sounds reach a real audio server: a minute of Game B
# with a random player, on the headless driver, gives the sounds and their
# due times; bench-sound-latency plays them through the game's sound library
# to a private PulseAudio server (a null sink) and records the sink's monitor.
#
#   bench/sound_latency.sh [SECONDS]     # BUSY=1: with every processor busy
#
# Not a test: the figures depend on the machine. Run it on a quiet one.
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
build_targets bench-sound-latency console-sim sounds
GAME_DIR=unused
export SDL_AUDIODRIVER=pulseaudio
source "$root/tests/e2e/lib.sh"
source "$root/tests/pulse/pulse.sh"
start_pulse
pactl set-default-source vq.monitor

seconds=${1:-60}
{
    echo "start"
    echo "play DirectSound"
    echo "clock 10:15:12"
    for ((t = 0; t < seconds * 1000; t += 250)); do
        # Game B again whenever a game is over (ignored during one).
        if ((t % 5000 == 0)); then echo "press GameB"; echo "release GameB"; fi
        key=${keys:=QPAL}
        key=${key:$((RANDOM % 4)):1}
        echo "keydown $key"
        echo "wait 100"
        echo "keyup $key"
        echo "wait 150"
    done
    echo "close"
} >"$WORK/minute.sim"
"$BUILD_DIR/bin/console-sim" "$WORK/minute.sim" |
    awk '/ sound Play / { sub("@", "", $1); print $1, $4 }' >"$WORK/plays.txt"
echo "$(wc -l <"$WORK/plays.txt") plays in ${seconds} s of Game B"
if [ -n "${BUSY:-}" ]; then
    for _ in $(seq $(($(nproc) * 2))); do
        timeout $((seconds + 30)) bash -c 'while :; do :; done' &
        PIDS+=($!)
    done
fi
"${BENCH:-$BUILD_DIR/bin/bench-sound-latency}" "$BUILD_DIR/game/SOUND" "$WORK/plays.txt"
