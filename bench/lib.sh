# First steps shared by the benchmark scripts, sourced once `root` names the
# project's folder.

BUILD_DIR=${BUILD_DIR:-$root/build}

# Runs the script again inside a D-Bus session of its own, when it has none.
own_session_bus() {
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        # Unprivileged, the bus cannot raise its file limit and says so.
        exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
    fi
}

# Builds the targets named; the benchmarks, left out of a build unless asked
# for, are turned on first.
build_targets() {
    grep -qx 'VQ_BUILD_BENCHMARKS:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" ||
        cmake -DVQ_BUILD_BENCHMARKS=ON "$BUILD_DIR" >/dev/null || exit 1
    cmake --build "$BUILD_DIR" --target "$@" >/dev/null || exit 1
}
