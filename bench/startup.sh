#!/usr/bin/env bash
# How the game starts next to a minimal Qt program, on a private X server
# (Xvfb and openbox), in one run:
#   1. exec to the first window viewable (mapped with its frame) and to its
#      first picture drawn, for the minimal program and the game in turn,
#      RUNS times each (after one warm-up of each): medians and ratios, and
#      the processor time each had used when its window became viewable;
#   2. the PLAY click to the console viewable and drawn, with "(no sound)"
#      and with "Windows MM" (on SDL's silent driver);
#   3. CPU use and resident memory of both programs side by side, idle after
#      PLAY and during a game of Game B.
# Times come from the X server's map and damage events (bench-xmap), not
# from polling. The programs run on a session bus of their own, as on any
# desktop: without one, Qt and SDL each try to start one, a cost no player
# pays.
#
#   bench/startup.sh                      # builds what it needs in build/
#   GAME=/elsewhere/vurtle-quimp bench/startup.sh   # another build's game
#   RUNS=9 SECONDS_MEASURED=10 PARTS="startup play idle" bench/startup.sh
#   CONFIG_DIR=/dev/shm bench/startup.sh   # settings where syncs cost nothing
#
# Not a test: the figures depend on the machine. Run it on a quiet one.

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
own_session_bus "$@"
build_targets vurtle-quimp bench-minimal-qt bench-xmap
# The sound module, where this build has one.
cmake --build "$BUILD_DIR" --target vq-sound-sdl-module >/dev/null 2>&1 || true

GAME=${GAME:-$BUILD_DIR/game/vurtle-quimp}
MINIMAL=$BUILD_DIR/bin/bench-minimal-qt
XMAP=$BUILD_DIR/bin/bench-xmap
RUNS=${RUNS:-9}
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
PARTS=${PARTS:-startup play idle}
GAME_DIR=$(dirname "$GAME")
source "$root/tests/e2e/lib.sh"
set +e
if [ -n "${CONFIG_DIR:-}" ]; then
    XDG_CONFIG_HOME=$(mktemp -d "$CONFIG_DIR/vq-bench.XXXXXX")
    SETTINGS="$XDG_CONFIG_HOME/Tessivar/VurtleQuimp.conf"
    trap 'rm -rf "$XDG_CONFIG_HOME"; cleanup' EXIT
fi

# How busy the machine was: the share of the last minute in which some task
# waited for a processor (Linux pressure stall information).
pressure() {
    awk '/^some/ {sub("avg60=", "", $3); printf "CPU pressure %s %% (avg60)\n", $3}' /proc/pressure/cpu 2>/dev/null || echo "CPU pressure unknown"
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

settings() {
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[General]\nKey1=17\nKey2=16\nKey3=1\nKey4=12\nSoundMode=%s\nHiScoreA=0\nHiScoreB=0\n' "$1" >"$SETTINGS"
}

# Starts a program under bench-xmap; sets MAP_MS, PID, WIN, CPU_MS, DRAWN_MS
# and XMAP_PID.
launch() {
    rm -f "$WORK/xmap.fifo"
    mkfifo "$WORK/xmap.fifo"
    "$XMAP" start 20000 "$@" >"$WORK/xmap.fifo" &
    XMAP_PID=$!
    read -r MAP_MS PID WIN CPU_MS DRAWN_MS <"$WORK/xmap.fifo" || fail "no window from $1"
    PIDS+=("$PID")
}

# Ends what launch started and waits until it is gone.
finish() {
    kill "$PID" 2>/dev/null
    wait "$XMAP_PID" 2>/dev/null
}

# Processor time in nanoseconds of all threads of a process, from the
# scheduler's own accounting, and its resident memory in KiB.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{t += $1} END {printf "%d\n", t}'; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

start_x

echo "game:    $GAME"
echo "minimal: $MINIMAL"
echo "machine: $(nproc) processors, $(pressure)"
echo "runs:    $RUNS each, interleaved, after one warm-up each"
echo "settings: $SETTINGS ($(stat -f -c %T "$(dirname "$XDG_CONFIG_HOME/x")"))"
echo

# --- 1. Start-up -----------------------------------------------------------
if [[ " $PARTS " == *" startup "* ]]; then
settings 2
for which in minimal game; do
    for figure in ms cpu drawn; do : >"$WORK/$which.$figure"; done
done
for run in $(seq 0 "$RUNS"); do
    # Each goes first in every other run, so neither always finds the other's
    # leftovers in the caches.
    order="minimal game"
    [ $((run % 2)) = 1 ] && order="game minimal"
    for which in $order; do
        if [ "$which" = minimal ]; then launch "$MINIMAL"; else launch "$GAME"; fi
        finish
        [ "$run" = 0 ] && continue
        echo "$MAP_MS" >>"$WORK/$which.ms"
        echo "$CPU_MS" >>"$WORK/$which.cpu"
        echo "$DRAWN_MS" >>"$WORK/$which.drawn"
    done
done
# One line per figure: both medians, the ratio, and every run in order.
report() {
    local m g
    m=$(median <"$WORK/minimal.$1")
    g=$(median <"$WORK/game.$1")
    printf '  %-34s minimal %7.1f ms   game %7.1f ms   ratio %.2f\n' "$2" "$m" "$g" "$(awk -v g="$g" -v m="$m" 'BEGIN {print g / m}')"
    printf '  %-34s   minimal: %s\n' "" "$(sort -n "$WORK/minimal.$1" | tr '\n' ' ')"
    printf '  %-34s   game:    %s\n' "" "$(sort -n "$WORK/game.$1" | tr '\n' ' ')"
}
echo "Start-up (median of $RUNS; each run's figure below it, sorted):"
report ms "exec to window viewable"
report drawn "exec to first picture drawn"
report cpu "processor time until viewable"
echo
fi

# --- 2. PLAY ---------------------------------------------------------------
# The player's first look at the start window: one second before PLAY.
if [[ " $PARTS " == *" play "* ]]; then
echo "PLAY click to console viewable / drawn (median of $RUNS):"
for mode in 2 0; do
    [ "$mode" = 2 ] && name="(no sound)" || name="Windows MM"
    : >"$WORK/play.ms"
    : >"$WORK/play.drawn"
    for run in $(seq 0 "$RUNS"); do
        settings "$mode"
        launch "$GAME"
        sleep 1
        read -r x y w h < <(window_geometry "$WIN")
        read -r ms _ drawn < <("$XMAP" click 10000 "$PID" $((x + 127)) $((y + 306))) || fail "no console after PLAY"
        finish
        [ "$run" = 0 ] && continue
        echo "$ms" >>"$WORK/play.ms"
        echo "$drawn" >>"$WORK/play.drawn"
    done
    printf '  %-12s viewable %6.1f ms, drawn %6.1f ms   [viewable: %s]\n' "$name" "$(median <"$WORK/play.ms")" \
        "$(median <"$WORK/play.drawn")" "$(sort -n "$WORK/play.ms" | tr '\n' ' ')"
done
echo
fi

# --- 3. Idle CPU and memory ------------------------------------------------
# Both programs run at once and are measured over the same seconds.
measure() {
    local label=$1 m0 g0 m1 g1
    sleep 2
    m0=$(cpu_ns "$MINIMAL_PID")
    g0=$(cpu_ns "$GAME_PID")
    sleep "$SECONDS_MEASURED"
    m1=$(cpu_ns "$MINIMAL_PID")
    g1=$(cpu_ns "$GAME_PID")
    awk -v l="$label" -v m=$((m1 - m0)) -v g=$((g1 - g0)) -v s="$SECONDS_MEASURED" \
        -v mr="$(rss_kib "$MINIMAL_PID")" -v gr="$(rss_kib "$GAME_PID")" 'BEGIN {
        printf "  %-22s CPU minimal %.2f %%, game %.2f %%;  RSS minimal %.1f MiB, game %.1f MiB (%+.1f)\n",
            l, 100 * m / 1e9 / s, 100 * g / 1e9 / s, mr / 1024, gr / 1024, (gr - mr) / 1024 }'
}

[[ " $PARTS " == *" idle "* ]] || { echo "machine: $(pressure)"; exit 0; }
echo "CPU and resident memory, over $SECONDS_MEASURED s, both programs at once:"
for mode in 2 0; do
    [ "$mode" = 2 ] && name="(no sound)" || name="Windows MM"
    settings "$mode"
    launch "$MINIMAL"
    MINIMAL_PID=$PID
    MINIMAL_XMAP=$XMAP_PID
    launch "$GAME"
    GAME_PID=$PID
    sleep 1
    read -r x y w h < <(window_geometry "$WIN")
    read -r _ console _ < <("$XMAP" click 10000 "$GAME_PID" $((x + 127)) $((y + 306))) || fail "no console after PLAY"
    measure "after PLAY, $name"
    read -r x y w h < <(window_geometry "$console")
    xdotool mousemove $((x + 568)) $((y + 98)) click 1
    measure "Game B, $name"
    kill "$MINIMAL_PID" "$GAME_PID"
    wait "$MINIMAL_XMAP" "$XMAP_PID" 2>/dev/null
done
echo
echo "machine: $(pressure)"
