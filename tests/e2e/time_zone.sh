#!/usr/bin/env bash
# The clock follows a new time zone without a restart: TZ names a zone file
# of the test's own, whose content changes while the clock shows, first as
# timedatectl changes /etc/localtime (a new file renamed into place), then
# rewritten where it lies. Each time the console shows the new zone's time
# within a minute (at its next tick; a loaded machine takes seconds for one
# look at the screen), and the recording of it all still replays exactly.
source "$(dirname "$0")/lib.sh"

zones=/usr/share/zoneinfo/Etc
for zone in GMT+5 GMT-9 GMT-3; do
    [ -f "$zones/$zone" ] || fail "no zone file $zones/$zone: install tzdata"
done
export TZ="$WORK/zone"
cp "$zones/GMT+5" "$TZ"

mkdir -p "$(dirname "$SETTINGS")"
printf '[General]\nSoundMode=2\n' >"$SETTINGS"
start_x
"$GAME_DIR/vurtle-quimp" --record "$WORK/session.sim" >"$WORK/game.log" 2>&1 &
GAME_PID=$!
echo "$GAME_PID" >"$WORK/game.pid"
PIDS+=($GAME_PID)
splash=$(wait_window "$START_TITLE")
click_play "$splash"
console=$(wait_window "$CONSOLE_TITLE")
click_element "$console" Puls_Time
read -r x y _ <<<"$(window_geometry "$console")"

# The time of the zone in the file now, as the console shows it: the hour
# of 1 to 12 with its first place blank below 10, and the minutes.
zone_time() { date +%l%M | tr ' ' _; }
shows_zone_time() { shows_digits "$x" "$y" "$(zone_time)"; }
# Tries a command until it succeeds, for at most SECONDS: a look at the
# screen takes a while.
within() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do [ "$SECONDS" -lt "$until" ] || return 1; done
}

within 60 shows_zone_time || fail "the clock shows $(read_digits "$(screenshot clock)" "$x" "$y"), not $(zone_time)"
echo "UTC-5: $(zone_time)"

cp "$zones/GMT-9" "$WORK/zone.new"
mv "$WORK/zone.new" "$TZ"
within 60 shows_zone_time ||
    fail "a zone file renamed into place: the clock shows $(read_digits "$(screenshot renamed)" "$x" "$y"), not $(zone_time)"
echo "UTC+9, renamed into place: $(zone_time)"

cat "$zones/GMT-3" >"$TZ"
within 60 shows_zone_time ||
    fail "a zone file rewritten: the clock shows $(read_digits "$(screenshot rewritten)" "$x" "$y"), not $(zone_time)"
echo "UTC+3, rewritten in place: $(zone_time)"

focus "$console"
xdotool key Escape
wait_gone "$GAME_PID"
"$CONSOLE_SIM" --check "$WORK/session.sim" >"$WORK/check" 2>&1 || true
grep -qx identical "$WORK/check" || fail "the recording does not replay: $(tail -n 3 "$WORK/check")"
echo "the recording replays"
