#!/usr/bin/env bash
# A session of more than 30 seconds recorded with --record: Time and ACL,
# both games with position keys pressed at any moment (during miss
# animations, just before catches), a change of keys and Reset Hiscores. The
# headless driver replays the recording to the very state the program ended
# in. With BUSY=1 the machine is busy beside it, so that ticks come late.
source "$(dirname "$0")/lib.sh"

mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\nHiScoreA=3\nHiScoreB=4\n' >"$SETTINGS"
start_x
if [ -n "${BUSY:-}" ]; then
    # Two busy loops a core, each ending by itself, at a low priority: they
    # take little from the other tests that run beside this one.
    for _ in $(seq $(($(nproc) * 2))); do
        timeout 280 nice -n 10 bash -c 'while :; do :; done' &
        PIDS+=($!)
    done
fi

recording=$WORK/session.sim
# On the busy machine the game runs at a lower priority still than the
# loops, so that its ticks surely come late.
${BUSY:+nice -n 19} "$GAME_DIR/vurtle-quimp" --record "$recording" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
PIDS+=($GAME_PID)
splash=$(wait_window "$START_TITLE")
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
read -r x y w h < <(window_geometry "$console")
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() { ! visible "$1"; }
began=$SECONDS

# Dark pixels along each ramp (NW NE SW SE) of the console window now, in
# one look at the window.
ramp_crops=()
for ramp in NW NE SW SE; do
    read -r rx ry rw rh <<<"$(span Im_Enemy${ramp}1 Im_Enemy${ramp}2 Im_Enemy${ramp}3 Im_Enemy${ramp}4 Im_Enemy${ramp}5)"
    ramp_crops+=(\( +clone -crop "${rw}x${rh}+$rx+$ry" +repage -colorspace gray -threshold 31% -negate
        -format "%[fx:int(mean*w*h+0.5)] " -write info: +delete \))
done
ramp_ink() { import -window "$console" miff:- | convert - "${ramp_crops[@]}" null:; }

# Time held shows the alarm time, released the clock; ACL lights everything.
point_at "$console" Puls_Time
xdotool mousedown 1
poll 10 shows_digits "$x" "$y" 1200 || fail "Time held does not show the alarm time"
read -r -a no_enemies <<<"$(ramp_ink)"
xdotool mouseup 1
poll 5 eval '! shows_digits "$x" "$y" 1200' || fail "Time released does not show the clock"
click_element "$console" Puls_ACL

# Plays for `seconds` with the position keys `keys` (NW NE SW SE): the
# vurtle goes to the ramp a quimp rolls down, as often as a look at the
# screen allows, but in its last five seconds anywhere else, so that
# quimps are missed too. While no quimp is in sight, during a miss animation
# for one, a random key. Now and then a console button that only looks
# pressed.
play_for() {
    local end=$((SECONDS + $1)) keys=$2 ink key best most r n=0
    focus "$console"
    while [ "$SECONDS" -lt "$end" ]; do
        read -r -a ink <<<"$(ramp_ink)"
        best=-1 most=20
        for r in 0 1 2 3; do
            if [ $((ink[r] - no_enemies[r])) -gt "$most" ]; then best=$r most=$((ink[r] - no_enemies[r])); fi
        done
        r=$((RANDOM % 4))
        if [ $((end - SECONDS)) -le 5 ]; then
            if [ "$r" = "$best" ]; then r=$(((r + 1) % 4)); fi
        elif [ "$best" -ge 0 ]; then
            r=$best
        fi
        key=${keys:$r:1}
        xdotool keydown "$key"
        sleep "0.0$((RANDOM % 10))"  # held a random moment, the thing played
        xdotool keyup "$key"
        n=$((n + 1))
        if [ $((n % 15)) = 0 ]; then click_element "$console" Puls_Time; fi
    done
}

click_element "$console" Puls_GameA
play_for 13 qpal
click_element "$console" Puls_ACL

# The keys dialog from the console's menu: P becomes W.
menu_command "$console" 6
keys=$(wait_window "$KEYS_TITLE")
read -r kx ky _ _ < <(window_geometry "$keys")
shown=$(windows)
xdotool mousemove $((kx + 240)) $((ky + 27)) click 1
poll 5 more_windows_than "$shown" || fail "the upper-right list did not open"
xdotool key w Return
poll 5 as_many_windows_as "$shown" || fail "the upper-right list stays open"
xdotool mousemove $((kx + 140)) $((ky + 105)) click 1
poll 5 gone "$KEYS_TITLE" || fail "ACCEPT did not close the keys dialog"
[ "$(setting Key2)" = 23 ] || fail "Key2 is $(setting Key2), not 23 (W)"

click_element "$console" Puls_GameB
play_for 13 qwal

# Reset Hiscores from the menu, then the end: Esc, or closing the window.
menu_command "$console" 5
hiscores_reset() { [ "$(setting HiScoreA)" = 0 ] && [ "$(setting HiScoreB)" = 0 ]; }
poll 5 hiscores_reset || fail "Reset Hiscores did not reach the settings"
# The session runs its full length: the recording must cover 30 s.
while [ $((SECONDS - began)) -lt 32 ]; do sleep 0.5; done
focus "$console"
if [ -n "${BUSY:-}" ]; then
    xdotool key --window "$console" alt+F4 2>/dev/null || true
    xdotool key alt+F4
else
    xdotool key Escape
fi
wait_gone "$GAME_PID"

# The recording holds it all.
for line in "press Time" "press ACL" "release GameA" "release GameB" "keys Q W A L" "reset-hiscores" \
    "# the keys dialog opened"; do
    grep -qxF "$line" "$recording" || fail "the recording lacks '$line'"
done
grep -qx "close\|exit" "$recording" || fail "the recording lacks its end"
ms=$(awk '/^wait / { t += $2 } END { print t + 0 }' "$recording")
[ "$ms" -ge 30000 ] || fail "the recording covers $ms ms, not 30 s"

# The moments the keys were pressed at, as the replay saw them: during a miss
# animation, and shortly before a point was scored.
awk '{ print } /^keydown / { print "dump score TimerMissLong TimerMissShort" }' "$recording" >"$WORK/moments.sim"
"$CONSOLE_SIM" "$WORK/moments.sim" >"$WORK/moments.out"
awk '
    / state score=/ { split($1, at, "@"); t = at[2]; split($3, s, "="); score = s[2]; next }
    / timers=/ && t != "" {
        if ($0 ~ /:on:/) during_miss++
        if (last != "" && score > last_score && t - last <= 2000) before_catch++
        last = t; last_score = score; t = ""
    }
    END {
        printf "keys pressed during a miss animation: %d, shortly before a point: %d\n", during_miss, before_catch
        exit !(during_miss > 0 && before_catch > 0)
    }' "$WORK/moments.out" || fail "no key pressed at an awkward moment"

verdict=$("$CONSOLE_SIM" --check "$recording") || fail "replay differs: $verdict"
[ "$verdict" = identical ] || fail "the replay check said: $verdict"
lateness=$(grep -E '^# [0-9]+ ticks' "$recording")
echo "$lateness"
if [ -n "${BUSY:-}" ]; then
    late=$(echo "$lateness" | awk '{ print $4 }')
    [ "$late" -gt 0 ] || fail "no tick came late on the busy machine"
fi
echo "record and replay${BUSY:+ on a busy machine}: ok ($ms ms)"
