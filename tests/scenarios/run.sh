#!/usr/bin/env bash
# Runs one scenario through the headless driver and compares what it prints
# with the checked-in expectation. UPDATE=1 rewrites the expectation.
set -euo pipefail
sim=$1
scenario=$2
expected=${scenario%.sim}.expected
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$sim" "$scenario" >"$actual"
if [ "${UPDATE:-}" = 1 ]; then
    cp "$actual" "$expected"
    exit 0
fi
diff -u "$expected" "$actual"
