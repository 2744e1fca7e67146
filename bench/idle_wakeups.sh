#!/usr/bin/env bash
# How often the game wakes while it shows the clock and plays nothing, with
# each sound mode, against a private audio server with a null sink: the
# context switches of all its threads over SECONDS, as counted by the
# kernel. With sound on it should wake no more often than with "(no sound)":
# a silent device costs nothing.
#
#   bench/idle_wakeups.sh [SECONDS]     # AUDIO_SERVER=pipewire: PipeWire and SDL's own driver for it
#
# Not a test: the figures depend on the machine and its desktop.
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build}
cmake --build "$BUILD_DIR" --target vurtle-quimp console-sim >/dev/null || exit 1
GAME_DIR=$BUILD_DIR/game CONSOLE_SIM=$BUILD_DIR/bin/console-sim
source "$root/tests/e2e/lib.sh"
seconds=${1:-10}
mkdir -p "$(dirname "$SETTINGS")"
if [ "${AUDIO_SERVER:-pulse}" = pipewire ]; then
    unset SDL_AUDIODRIVER
    source "$root/tests/pulse/pipewire.sh"
    start_pipewire
else
    export SDL_AUDIODRIVER=pulseaudio
    source "$root/tests/pulse/pulse.sh"
    start_pulse
fi
start_x

# Voluntary and involuntary switches of every thread of process $1.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ {v += $2} /^nonvoluntary_ctxt_switches/ {n += $2} END {print v + n}'
}

# Prints one row: what ran, the game's threads, its wake-ups a second, and
# whether SDL is in its memory.
measure() {
    local before after sdl=no
    before=$(switches "$GAME_PID")
    sleep "$seconds"
    after=$(switches "$GAME_PID")
    grep -q libSDL2 /proc/"$GAME_PID"/maps && sdl=yes
    printf '%-24s %8s %10s %5s\n' "$1" "$(ls /proc/"$GAME_PID"/task | wc -l)" \
        "$(awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.1f", d / s }')" "$sdl"
}

printf '%-24s %8s %10s %5s\n' "sound mode, showing" threads "wakes/s" SDL
for mode in 2 0 1; do
    printf '[General]\nSoundMode=%s\n' "$mode" >"$SETTINGS"
    console=$(start_console)
    GAME_PID=$(cat "$WORK/game.pid")
    sleep 2  # past the start and its first paint
    # With PipeWire the silent device closes a while after PLAY.
    if [ "${AUDIO_SERVER:-pulse}" = pipewire ]; then
        poll 10 eval '[ -z "$(playing_streams)" ]' || echo "the game's stream stays on the server"
    fi
    name=$(sed -n "$((mode + 1))p" <<<$'Windows MM\nDirectSound\n(no sound)')
    measure "$name, clock"
    # For comparison: a game, its sounds and its ticks.
    if [ "$mode" = 0 ]; then
        click_element "$console" Puls_GameB
        measure "$name, Game B"
    fi
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
done
