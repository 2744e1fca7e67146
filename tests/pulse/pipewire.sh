# A private PipeWire for the tests of SDL's own PipeWire driver: the daemon
# with Debian's configuration and a null sink added, the session manager
# WirePlumber, which connects streams to the default output, and a D-Bus
# session bus of their own, all in the test's own folders, never the
# system's or the user's. No PulseAudio server is there to be found or
# started. Sourced after tests/e2e/lib.sh, which makes WORK, XDG_CONFIG_HOME
# and XDG_RUNTIME_DIR.

PIPEWIRE_RATE=48000
export XDG_STATE_HOME="$WORK/state" XDG_DATA_HOME="$WORK/data"
unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
printf 'autospawn = no\n' >"$WORK/client.conf"
export PULSE_CLIENTCONFIG="$WORK/client.conf" PULSE_SERVER="unix:$WORK/no-pulseaudio-here"
mkdir -p "$XDG_CONFIG_HOME/pipewire/pipewire.conf.d"
cat >"$XDG_CONFIG_HOME/pipewire/pipewire.conf.d/vq-null-sink.conf" <<CONF
context.objects = [
    { factory = adapter
        args = {
            factory.name     = support.null-audio-sink
            node.name        = vq
            node.description = "Test output"
            media.class      = Audio/Sink
            audio.rate       = $PIPEWIRE_RATE
            audio.position   = [ FL FR ]
        }
    }
]
CONF

# Each needs its program; a missing one ends the test with its name.
for program in dbus-daemon pipewire wireplumber pw-record pw-dump wpctl; do
    command -v "$program" >/dev/null || fail "no $program: install the packages of scripts/install-deps.sh check"
done

start_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" >>"$WORK/dbus.log" 2>&1 &
    PIDS+=($!)
    poll 5 test -s "$WORK/bus" || fail "the private D-Bus session bus did not start: $(tail -n 1 "$WORK/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

pipewire_up() { pw-dump >/dev/null 2>&1; }
sink_is_default() { wpctl inspect @DEFAULT_AUDIO_SINK@ 2>/dev/null | grep -q 'node.name = "vq"'; }

# Starts the daemon and its session manager and records the sink's monitor
# into file $1 (raw stereo 16-bit at PIPEWIRE_RATE).
start_pipewire() {
    [ -n "${BUS_STARTED:-}" ] || { start_bus; BUS_STARTED=1; }
    pipewire >>"$WORK/pipewire.log" 2>&1 &
    PIPEWIRE_PID=$!
    PIDS+=($PIPEWIRE_PID)
    poll 10 pipewire_up || fail "the private PipeWire did not start: $(tail -n 1 "$WORK/pipewire.log")"
    wireplumber >>"$WORK/wireplumber.log" 2>&1 &
    WIREPLUMBER_PID=$!
    PIDS+=($WIREPLUMBER_PID)
    poll 10 sink_is_default ||
        fail "WirePlumber did not make the null sink the default output: $(tail -n 1 "$WORK/wireplumber.log")"
    pw-record --target vq -P '{ stream.capture.sink = true }' --rate $PIPEWIRE_RATE --channels 2 --format s16 - \
        >"${1:-$WORK/monitor.raw}" 2>>"$WORK/pw-record.log" &
    PWRECORD_PID=$!
    PIDS+=($PWRECORD_PID)
    poll 5 test -s "${1:-$WORK/monitor.raw}" || fail "pw-record records nothing: $(tail -n 1 "$WORK/pw-record.log")"
}

# Stops the daemon, its session manager and the recording, as a logout or
# a restart of the user's services does.
stop_pipewire() {
    local pid
    for pid in "$PWRECORD_PID" "$WIREPLUMBER_PID" "$PIPEWIRE_PID"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# The application name of each audio stream that plays to the server, a
# line each.
playing_streams() {
    pw-dump 2>/dev/null | awk '
        /^  \{/ { class = ""; name = "" }
        /"media.class": "Stream\/Output\/Audio"/ { class = 1 }
        /"application.name":/ { name = $0; sub(/^[^:]*: "/, "", name); sub(/",?$/, "", name) }
        /^  \}/ && class { print name }'
}
