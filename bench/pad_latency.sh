#!/usr/bin/env bash
# How long a pad's button takes to reach the console: the real program on
# Qt's offscreen platform, with its pad module beside it and one of SDL's
# virtual pads in the same process (bench-pad-latency). Prints the median,
# 90th percentile and maximum over SAMPLES presses and releases (default 200).
#
#   bench/pad_latency.sh [SAMPLES]
#
# Not a test: the figures depend on the machine. Run it on a quiet one.
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
build_targets bench-pad-latency vq-pad-sdl-module
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bin/bench-pad-latency" "${1:-200}" 2> >(grep -v "window masks" >&2)
