#!/usr/bin/env bash
# The clean-up ends only the processes the test started: the id of one
# that ended long ago, which another program has taken since, is left
# alone. As root, which can hand the next process an id of its choosing.
set -euo pipefail
if [ "$(id -u)" != 0 ] || [ ! -w /proc/sys/kernel/ns_last_pid ]; then
    echo "pid reuse: skipped, needs root to choose a process id"
    exit 0
fi
taken=$(mktemp)
trap 'rm -f "$taken"' EXIT
# A test whose process ended; another program, started outside any test,
# gets its id; the test ends and cleans up.
bash -c '
    source "$1/lib.sh"
    true &  # a process that ends at once
    gone=$!
    PIDS+=($gone)
    wait $gone
    # Started by a subshell that ends at once, as another test would start
    # it: no child of this shell. The subshell takes the id before.
    for _ in $(seq 100); do
        echo $((gone - 2)) >/proc/sys/kernel/ns_last_pid
        (env -u VQ_TEST_WORK sleep 60 </dev/null >/dev/null 2>&1 & echo $! >"$2")
        [ "$(cat "$2")" = $gone ] && break
        kill "$(cat "$2")" 2>/dev/null || true
        : >"$2"
    done
' test "$(dirname "$0")" "$taken"
other=$(cat "$taken")
if [ -z "$other" ]; then
    echo "pid reuse: skipped, no process got the id of the ended one"
    exit 0
fi
if ! kill "$other" 2>/dev/null; then
    echo "FAIL: the clean-up ended process $other, which another program had taken" >&2
    exit 1
fi
echo "pid reuse: ok (process $other, another program's, left running)"
