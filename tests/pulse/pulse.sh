# A private PulseAudio server for the tests that need a real audio server:
# a null sink whose monitor the test records, in the test's own runtime
# folder, never the system's or the user's server. Sourced after
# tests/e2e/lib.sh, which makes WORK and XDG_RUNTIME_DIR.

PULSE_RATE=48000
export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
export PULSE_STATE_PATH="$WORK/pulse-state"
export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
# A client whose server is down must not start one of its own.
printf 'autospawn = no\n' >"$WORK/client.conf"
export PULSE_CLIENTCONFIG="$WORK/client.conf"
# The server has two sockets. The recorder's is open from the start; the
# players' socket (PULSE_SERVER) opens only once the monitor is recorded:
# until then this null sink holds a stream back and lets it all go at once
# when a recording begins, which a player that reconnects at once after a
# restart would meet and no real output does.
RECORDER_SERVER="unix:$PULSE_RUNTIME_PATH/recorder"
cat >"$WORK/pulse.pa" <<PA
load-module module-null-sink sink_name=vq rate=$PULSE_RATE format=s16le channels=2
set-default-sink vq
load-module module-native-protocol-unix auth-anonymous=1 socket=$PULSE_RUNTIME_PATH/recorder
PA

pulse_up() { pactl info >/dev/null 2>&1; }
recorder_up() { PULSE_SERVER=$RECORDER_SERVER pactl info >/dev/null 2>&1; }

# Starts the server and records the sink's monitor into file $1 (raw stereo
# 16-bit at PULSE_RATE) before players may connect.
start_pulse() {
    mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
    pulseaudio -n -F "$WORK/pulse.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=file:"$WORK/pulse.log" >>"$WORK/pulse.out" 2>&1 &
    PULSE_PID=$!
    PIDS+=($PULSE_PID)
    poll 10 recorder_up || fail "the private PulseAudio server did not start: $(tail -n 3 "$WORK/pulse.out")"
    PULSE_SERVER=$RECORDER_SERVER parec -d vq.monitor --format=s16le --rate=$PULSE_RATE --channels=2 \
        --latency-msec=10 --raw >"${1:-$WORK/monitor.raw}" 2>>"$WORK/parec.log" &
    PAREC_PID=$!
    PIDS+=($PAREC_PID)
    poll 5 test -s "${1:-$WORK/monitor.raw}" || fail "parec records nothing"
    PULSE_SERVER=$RECORDER_SERVER pactl load-module module-native-protocol-unix auth-anonymous=1 \
        socket="$PULSE_RUNTIME_PATH/native" >/dev/null
    poll 10 pulse_up || fail "the players' socket of the PulseAudio server did not open"
}

# Stops the server; its recording ends with it.
stop_pulse() {
    kill "$PULSE_PID"
    wait "$PULSE_PID" 2>/dev/null || true
    kill "$PAREC_PID" 2>/dev/null || true
    wait "$PAREC_PID" 2>/dev/null || true
}

# The application name of each stream that plays to the server, a line each.
playing_streams() {
    pactl list sink-inputs 2>/dev/null | sed -n 's/^[[:space:]]*application\.name = "\(.*\)"$/\1/p'
}
