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
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    # Unprivileged, the bus cannot raise its file limit and says so.
    exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
fi
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$root/build}
# The benchmarks are left out of a build unless asked for.
grep -qx 'VQ_BUILD_BENCHMARKS:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" ||
    cmake -DVQ_BUILD_BENCHMARKS=ON "$BUILD_DIR" >/dev/null || exit 1
cmake --build "$BUILD_DIR" --target bench-timers >/dev/null || exit 1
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
