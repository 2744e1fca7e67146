#!/usr/bin/env bash
# A record is never lost. Two copies started at once leave one whole
# settings file. A record another copy stores during a game stays when the
# game ends lower, and Game A held shows it. A record made while the disk
# is full is told over the console and reaches the file once space is free,
# at the latest at exit (as root, on a small file system of its own mounted
# where only the game sees it; skipped where that cannot be had).
source "$(dirname "$0")/lib.sh"

keys='Key1=17\nKey2=16\nKey3=1\nKey4=12\n'
mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\nHiScoreA=0\n' >"$SETTINGS"
start_x

# --- two copies started at once -------------------------------------------
"$GAME_DIR/vurtle-quimp" >"$WORK/first.log" 2>&1 &
first=$!
"$GAME_DIR/vurtle-quimp" >"$WORK/second.log" 2>&1 &
second=$!
PIDS+=("$first" "$second")
echo "$first" >"$WORK/game.pid"
start_window_of() { xdotool search --onlyvisible --pid "$1" --name "$START_TITLE" 2>/dev/null | head -n 1; }
both_shown() { [ -n "$(start_window_of "$first")" ] && [ -n "$(start_window_of "$second")" ]; }
poll 20 both_shown || fail "not both start windows shown: $(log_tail "$WORK/first.log") $(log_tail "$WORK/second.log")"
expected=$(printf "[General]\nSoundMode=2\nHiScoreA=0\n$keys")
[ "$(cat "$SETTINGS")" = "$expected" ] || fail "after two starts the file holds: $(cat "$SETTINGS")"
[ -z "$(ls "$SETTINGS".corrupt-* 2>/dev/null)" ] || fail "a start set the file aside"

# The second copy goes, so that the first one's windows are the only ones.
stop_process "$second"

# --- a better record stored by another copy during a game ------------------
splash=$(wait_window "$START_TITLE")
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
read -r x y w h < <(window_geometry "$console")

# The enemies' first steps on each ramp (NW NE SW SE), as dark pixels.
ramp_ink() {
    local shot=$1 ramp
    for ramp in NW NE SW SE; do echo -n "$(element_ink "$shot" "$x" "$y" Im_Enemy${ramp}1 Im_Enemy${ramp}2) "; done
}
# Time held clears the ramps: what they show without enemies.
point_at "$console" Puls_Time
xdotool mousedown 1
poll 10 shows_digits "$x" "$y" 1200 || fail "Time held does not show the alarm time"
read -r -a no_enemies <<<"$(ramp_ink "$WORK/digits.png")"
xdotool mouseup 1

# Game A until its end, with the vurtle moved once to the ramp of the first
# enemy seen, so that it catches one at least; then the stored record.
# Prints the final score.
play_game_a() {
    local pads=qpal ink r m no_marks=() shot
    point_at "$console" Puls_GameA
    xdotool mousedown 1
    poll 10 shows_digits "$x" "$y" "$1" || fail "Game A held shows $(read_digits "$WORK/digits.png" "$x" "$y"), not $1"
    # No miss mark, nor AM or PM, is lit while Game A is held.
    for m in 1 2 3; do no_marks[m]=$(element_ink "$WORK/digits.png" "$x" "$y" Im_Miss$m); done
    no_clock=$(element_ink "$WORK/digits.png" "$x" "$y" Im_TimeAM Im_TimePM)
    xdotool mouseup 1
    focus "$console"
    caught() {
        read -r -a ink <<<"$(ramp_ink "$(screenshot ramps)")"
        for r in 0 1 2 3; do
            if [ $((ink[r] - no_enemies[r])) -gt 20 ]; then
                xdotool key "${pads:$r:1}"
                break
            fi
        done
        [ "$(read_digits "$WORK/ramps.png" "$x" "$y")" != ___0 ]
    }
    poll 40 caught || fail "no enemy caught"
    "${@:2}"
    # The third whole miss lights every mark, and the game ends a moment
    # after it; a half miss's mark blinks meanwhile. Only once the game has
    # ended does Time held show the alarm time, and its release the clock:
    # a press before is ignored, and is tried again. The score shown before
    # the press is the final one, as a miss sequence outlasts the press.
    all_marks() {
        for m in 1 2 3; do [ "$(element_ink "$1" "$x" "$y" Im_Miss$m)" -gt $((no_marks[m] + 20)) ] || return 1; done
    }
    clock_shown() { [ "$(element_ink "$(screenshot clock)" "$x" "$y" Im_TimeAM Im_TimePM)" -gt $((no_clock + 20)) ]; }
    game_ended() {
        local held=0
        all_marks "$(screenshot over)" || return 1
        point_at "$console" Puls_Time
        xdotool mousedown 1
        poll 1 shows_digits "$x" "$y" 1200 || held=1
        xdotool mouseup 1
        # The game ended while Time was held: the release showed the clock.
        [ "$held" = 0 ] || poll 2 clock_shown
    }
    poll 120 game_ended || fail "the game does not end"
    read_digits "$WORK/over.png" "$x" "$y"
}

other_copy_stores() {
    # As a copy writes it: a whole new file put in place.
    printf "[General]\nSoundMode=2\nHiScoreA=$1\n$keys" >"$SETTINGS.other"
    mv "$SETTINGS.other" "$SETTINGS"
}
score=$(play_game_a ___0 other_copy_stores 100)
[ "$(setting HiScoreA)" = 100 ] || fail "game over with $score left HiScoreA=$(setting HiScoreA), not 100"
point_at "$console" Puls_GameA
xdotool mousedown 1
poll 10 shows_digits "$x" "$y" _100 || fail "Game A held shows $(read_digits "$WORK/digits.png" "$x" "$y"), not _100"
xdotool mouseup 1
close_console "$console"
wait_gone "$first"
[ "$(setting HiScoreA)" = 100 ] || fail "at the end HiScoreA=$(setting HiScoreA), not 100"
if grep -q "not saved" "$WORK/first.log"; then fail "a record stored was told unsaved: $(log_tail "$WORK/first.log")"; fi
echo "two copies: ok (game over at $score, record 100 kept)"

# --- a record made while the disk is full -----------------------------------
folder=$(dirname "$SETTINGS")
# The mount, tried in a namespace that goes with the command.
if [ "$(id -u)" != 0 ] ||
    ! unshare -m --propagation private mount -t tmpfs -o size=64k vq-probe "$folder" 2>/dev/null; then
    echo "full disk: skipped, needs root and unshare -m to mount a small file system for the game alone"
    exit 0
fi
after=$WORK/after.conf
rm -f "$SETTINGS" "$WORK/game.pid"
# The game runs in a mount namespace of its own, the settings folder there
# a 64 KiB file system, full. The shell around it copies the file out once
# the game has ended.
unshare -m --propagation private bash -c '
    folder=$1 game=$2 work=$3 keys=$4
    mount -t tmpfs -o size=64k vq-full "$folder" || exit 1
    printf "[General]\nSoundMode=2\nHiScoreA=0\n$keys" >"$folder/VurtleQuimp.conf"
    dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
    "$game" >"$work/full.log" 2>&1 &
    echo $! >"$work/game.pid"
    wait $!
    cp "$folder/VurtleQuimp.conf" "$work/after.conf"
' full "$folder" "$GAME_DIR/vurtle-quimp" "$WORK" "$keys" &
wrapper=$!
PIDS+=("$wrapper")
poll 10 test -s "$WORK/game.pid" || fail "the game did not start on the full file system"
game=$(cat "$WORK/game.pid")
echo "$game" >>"$WORK/games"
inside() { echo "/proc/$game/root$folder/$1"; }
splash=$(wait_window "$START_TITLE")
[ "$(stat -f -c %a "$(inside .)")" = 0 ] || fail "the file system is not full: $(stat -f "$(inside .)")"
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
read -r x y w h < <(window_geometry "$console")

# Where the notice shows: the band below the console's screen.
band() { dark_pixels "$(screenshot band)" $((x + $(px 150))) $((y + $(px 345))) "$(px 350)" "$(px 20)"; }
quiet=$(band)
score=$(play_game_a ___0 true)
[ "$(grep -i '^HiScoreA=' "$(inside VurtleQuimp.conf)")" = HiScoreA=0 ] ||
    fail "the full disk's file changed: $(cat "$(inside VurtleQuimp.conf)")"
told() { [ "$(band)" -gt $((quiet + $(px 350) * $(px 20) / 2)) ]; }
poll 10 told || fail "no notice of the record $score not saved"

# Game A held shows this game's record, though the file says 0.
point_at "$console" Puls_GameA
xdotool mousedown 1
poll 10 shows_digits "$x" "$y" "$score" || fail "Game A held shows $(read_digits "$WORK/digits.png" "$x" "$y"), not $score"
xdotool mouseup 1
click_element "$console" Puls_ACL

# Space is freed; the game is closed as usual: the record reaches the file.
rm "$(inside filler)"
close_console "$console"
wait_gone "$game"
poll 10 test -s "$after" || fail "the settings file was not copied out"
[ "$(grep -i '^HiScoreA=' "$after")" = "HiScoreA=$((10#${score//_/0}))" ] ||
    fail "after the exit the file holds $(cat "$after"), not the record $score"
if grep -q "not saved" "$WORK/full.log"; then fail "told unsaved at the end: $(log_tail "$WORK/full.log")"; fi
echo "full disk: ok (record $score told, then stored at exit)"
