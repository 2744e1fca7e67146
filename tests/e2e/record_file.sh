#!/usr/bin/env bash
# --record never costs the player anything: the recording is refused, before
# any window, when it would go onto the settings file or the files beside it,
# or onto something that is not a file, and a pipe nothing reads never holds
# up the start. A recording that cannot be written is reported once, and the
# game goes on. The real program on Qt's offscreen platform: nothing here
# needs more than its start.
source "$(dirname "$0")/lib.sh"
export QT_QPA_PLATFORM=offscreen

mkdir -p "$(dirname "$SETTINGS")"
settings_text='[General]
SoundMode=2
HiScoreA=77
HiScoreB=12
'
aside="$SETTINGS.corrupt-20260102-030405"

# Runs the game for at most `seconds`; sets status and errors.
run_game() {
    local seconds=$1
    shift
    status=0
    timeout "$seconds" "$GAME_DIR/vurtle-quimp" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    errors=$(cat "$WORK/err")
}

# name | what --record is given | what stderr must say
refusals=(
    "the settings file|$SETTINGS|it is the settings file"
    "a link to the settings file|$WORK/link.sim|it is the settings file"
    "the settings file by a relative name|../config/Tessivar/VurtleQuimp.conf|it is the settings file"
    "the settings file's lock|$SETTINGS.lock|it is the settings file's lock"
    "a copy set aside|$aside|a copy of the settings file set aside"
    "a pipe nothing reads|$WORK/pipe|nothing reads that pipe"
    "a folder|$WORK|Is a directory"
)
mkdir -p "$WORK/here"
ln -s "$SETTINGS" "$WORK/link.sim"
mkfifo "$WORK/pipe"
for refusal in "${refusals[@]}"; do
    IFS='|' read -r name target message <<<"$refusal"
    printf '%s' "$settings_text" >"$SETTINGS"
    cp "$SETTINGS" "$WORK/settings.before"
    printf 'kept aside\n' >"$aside"
    rm -f "$SETTINGS.lock"
    status=0
    (cd "$WORK/here" && timeout 10 "$GAME_DIR/vurtle-quimp" --record "$target" >"$WORK/out" 2>"$WORK/err") || status=$?
    errors=$(cat "$WORK/err")
    [ "$status" = 1 ] || fail "$name: exit status $status, not 1 ($errors)"
    grep -qF "$message" "$WORK/err" || fail "$name: the message is '$errors', not one saying '$message'"
    cmp -s "$SETTINGS" "$WORK/settings.before" || fail "$name: the settings file changed: $(cat "$SETTINGS")"
    [ "$(cat "$aside")" = "kept aside" ] || fail "$name: the copy set aside changed"
    [ ! -e "$SETTINGS.lock" ] || fail "$name: a lock file was made"
    echo "refused: $name"
done

# A recording that cannot be written at all: reported once, the game still
# running when `timeout` ends it.
run_game 3 --record /dev/full
[ "$status" = 124 ] || fail "/dev/full: the game ended with status $status ($errors)"
[ "$(grep -c "could not be written" "$WORK/err")" = 1 ] || fail "/dev/full: reported as '$errors'"
echo "reported once, game went on: /dev/full"

# A pipe something reads takes the recording.
cat "$WORK/pipe" >"$WORK/piped.sim" &
PIDS+=($!)
run_game 3 --record "$WORK/pipe"
[ "$status" = 124 ] || fail "a read pipe: the game ended with status $status ($errors)"
grep -qx start "$WORK/piped.sim" || fail "a read pipe: nothing recorded"
echo "recorded into a pipe that is read"

# An existing file is replaced once the game runs, and not before: without
# a display the game never runs.
printf 'an older recording\n' >"$WORK/old.sim"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$GAME_DIR/vurtle-quimp" --record "$WORK/old.sim" \
    >/dev/null 2>&1 || status=$?
[ "$status" != 0 ] || fail "the game ran without a display"
[ "$(cat "$WORK/old.sim")" = "an older recording" ] || fail "a game that did not run replaced the recording"
run_game 3 --record "$WORK/old.sim"
[ "$status" = 124 ] || fail "the game ended with status $status ($errors)"
grep -qx start "$WORK/old.sim" || fail "the running game did not replace the older recording"
! grep -q "an older recording" "$WORK/old.sim" || fail "the older recording was not replaced"
echo "record file: ok"
