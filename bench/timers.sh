#!/usr/bin/env bash
# How punctually the game's ticks come: the real program on Qt's timers, on
# a private X server (Xvfb and openbox), playing Game B for SECONDS (default
# 60) with a scripted player; prints lateness per timer (bench-timers).
# First, for as long, the yardstick: a Qt program with one bare precise
# 100 ms timer, which shows how punctual the machine itself is.
#
#   bench/timers.sh [SECONDS] [SOUND-MODE]   # 0 "Windows MM" (SDL's silent
#                                            # driver), 2 "(no sound)"
#
# Not a test: the figures depend on the machine. Run it on a quiet one.
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
own_session_bus "$@"
build_targets bench-timers
GAME_DIR=unused
source "$root/tests/e2e/lib.sh"
start_x
pressure() {
    awk '/^some/ {sub("avg60=", "", $3); printf "CPU pressure %s %% (avg60)\n", $3}' /proc/pressure/cpu 2>/dev/null || echo "CPU pressure unknown"
}
echo "machine: $(nproc) processors, $(pressure)"
"$BUILD_DIR/bin/bench-timers" bare "${1:-60}" || true
echo
status=0
"$BUILD_DIR/bin/bench-timers" "${1:-60}" "${2:-0}" || status=$?
echo "machine: $(pressure)"
exit $status
