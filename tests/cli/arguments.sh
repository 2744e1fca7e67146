#!/usr/bin/env bash
# Every row runs a program with some arguments and no display, and says with
# which status it must end and what its standard output and error must hold
# (an extended regular expression; empty: nothing at all). STDOUT=FILE
# before a row sends the output there instead.
set -uo pipefail
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

check() {
    local status=$1 out_re=$2 err_re=$3
    shift 3
    local actual
    if [ -n "${STDOUT:-}" ]; then
        (cd "$work" && "$@" >"$STDOUT" 2>"$work/err"); actual=$?
        : >"$work/out"
    else
        (cd "$work" && "$@" >"$work/out" 2>"$work/err"); actual=$?
    fi
    local problems=()
    [ "$actual" = "$status" ] || problems+=("ended with $actual, not $status")
    for stream in out err; do
        local re=$out_re
        [ $stream = err ] && re=$err_re
        if [ -z "$re" ]; then
            [ -s "$work/$stream" ] && problems+=("std$stream is not empty")
        else
            grep -qE -- "$re" "$work/$stream" || problems+=("std$stream lacks /$re/")
        fi
    done
    if [ ${#problems[@]} -gt 0 ]; then
        failed=1
        echo "FAIL: $(basename "$1") ${*:2}${STDOUT:+ >$STDOUT}"
        printf '  %s\n' "${problems[@]}"
        sed 's/^/  out| /' "$work/out" | head -20
        sed 's/^/  err| /' "$work/err" | head -20
    fi
}

version=${VERSION//./\\.}
usage='^usage: vurtle-quimp \[--record FILE\]$'

check 0 "^vurtle-quimp $version\$" '' "$GAME" --version
check 0 "^vurtle-quimp $version\$" '' "$GAME" -v
check 0 '--record <FILE>' '' "$GAME" --help
check 0 '--help-all' '' "$GAME" -h
check 0 '--version' '' "$GAME" '-?'
check 0 '-platform <NAME\[:OPTIONS\]>' '' "$GAME" --help-all
check 0 "^vurtle-quimp $version\$" '' "$GAME" -platform offscreen -display :99 --version
STDOUT=/dev/full check 1 '' 'cannot write to standard output' "$GAME" --version
STDOUT=/dev/full check 1 '' 'cannot write to standard output' "$GAME" --help
check 1 '' "unexpected argument 'stray'" "$GAME" stray
check 1 '' "$usage" "$GAME" --record a.sim b.sim
check 1 '' 'only once' "$GAME" --record a.sim --record b.sim
check 1 '' 'Missing value' "$GAME" --record
check 1 '' 'needs a file name' "$GAME" --record ''
check 1 '' "Unknown option 'bogus'" "$GAME" --bogus
check 1 '' "$usage" "$GAME" -x

mkdir "$work/folder"
check 0 '^usage: console-sim' '' "$CONSOLE_SIM" --help
check 0 '^usage: console-sim' '' "$CONSOLE_SIM" -h
check 2 '' '^usage: console-sim' "$CONSOLE_SIM" --bogus
check 2 '' '^usage: console-sim' "$CONSOLE_SIM" a.sim b.sim
check 2 '' 'folder: Is a directory' "$CONSOLE_SIM" "$work/folder"
check 2 '' 'missing.sim: No such file' "$CONSOLE_SIM" "$work/missing.sim"
check 0 '[a-z]' '' "$CONSOLE_SIM" "$SCENARIOS/acl_during_clock.sim"
STDOUT=/dev/full check 2 '' 'standard output' "$CONSOLE_SIM" "$SCENARIOS/acl_during_clock.sim"
STDOUT=/dev/full check 2 '' 'standard output' "$CONSOLE_SIM" --layout
STDOUT=/dev/full check 2 '' 'standard output' "$CONSOLE_SIM" --help

exit $failed
