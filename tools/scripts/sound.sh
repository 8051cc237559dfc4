#!/usr/bin/env bash
# sound.sh start|stop FOLDER: a private sound server in FOLDER whose default microphone hears Mandarin
# speech over and over, so that recording can be tested on a machine without a sound card.
#
# The server listens on FOLDER/native only (no network). Its speaker is a null sink; the microphone is a
# source on that sink's monitor, and a player feeds the sink a spoken sample. `start` prints the address
# to put into PULSE_SERVER; `stop` ends the server and the player that `start` began, by their ids.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
}
[ $# -eq 2 ] || usage
command=$1
folder=$(mkdir -p "$2" && cd "$2" && pwd)
address="unix:$folder/native"

# Whether the process runs; one that has ended but is not yet reaped counts as gone.
alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# stop_recorded FILE [-]: ends the process whose id FILE holds, or with "-" its process group.
stop_recorded() {
    local file=$1 group=${2:-}
    [ -f "$file" ] || return 0
    local pid
    pid=$(cat "$file")
    rm -f "$file"
    # Only the process that this script started, and only while it is still that program: both name the
    # folder on their command line, so a reused id is left alone.
    if [ -n "$pid" ] && alive "$pid" && [[ $(ps -o args= -p "$pid" 2>/dev/null) == *"$folder"* ]]; then
        kill -- "$group$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            alive "$pid" || return 0
            sleep 0.1
        done
        kill -KILL -- "$group$pid" 2>/dev/null || true
    fi
}

stop() {
    stop_recorded "$folder/feeder.pid" -
    stop_recorded "$folder/server.pid"
    rm -f "$folder/native"
}

start() {
    command -v pulseaudio >/dev/null || { echo "sound.sh: pulseaudio is not installed" >&2; exit 1; }
    command -v espeak-ng >/dev/null || { echo "sound.sh: espeak-ng is not installed" >&2; exit 1; }
    stop

    espeak-ng -v cmn-latn-pinyin -s 150 -w "$folder/speech.wav" \
        "da4 jia1 hao3, wo3 lai2 du2 jin1 tian1 de5 zuo4 ye4. xue2 er2 shi2 xi2 zhi1, bu4 yi4 yue4 hu1."

    cat >"$folder/server.pa" <<EOF
load-module module-null-sink sink_name=speaker norewinds=1 rate=8000 channels=1
load-module module-remap-source source_name=microphone master=speaker.monitor
set-default-sink speaker
set-default-source microphone
load-module module-native-protocol-unix auth-anonymous=1 socket=$folder/native
EOF

    export PULSE_RUNTIME_PATH="$folder/runtime" PULSE_STATE_PATH="$folder/state" PULSE_COOKIE="$folder/cookie"
    export XDG_RUNTIME_DIR="$folder/runtime" XDG_CONFIG_HOME="$folder/config"
    export DBUS_SESSION_BUS_ADDRESS=disabled:
    mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$XDG_CONFIG_HOME"
    chmod 700 "$PULSE_RUNTIME_PATH"

    # Every descriptor goes to the log, so that whoever ran this script does not wait for the server.
    pulseaudio -n -F "$folder/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --disallow-module-loading=no --log-target=stderr </dev/null >"$folder/server.log" 2>&1 &
    echo $! >"$folder/server.pid"

    for _ in $(seq 100); do
        if pactl --server="$address" info >/dev/null 2>&1; then
            break
        fi
        if ! alive "$(cat "$folder/server.pid")"; then
            echo "sound.sh: the sound server ended at once; see $folder/server.log" >&2
            tail -n 5 "$folder/server.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    pactl --server="$address" info >/dev/null 2>&1 || { echo "sound.sh: the sound server does not answer" >&2; stop; exit 1; }

    # The player and its loop form a process group of their own, which `stop` ends as one.
    # shellcheck disable=SC2016 # the inner script reads its own arguments
    setsid bash -c 'while paplay --server="$1" --device=speaker "$2"; do :; done' feeder "$address" \
        "$folder/speech.wav" </dev/null >"$folder/feeder.log" 2>&1 &
    echo $! >"$folder/feeder.pid"
    echo "$address"
}

case $command in
start) start ;;
stop) stop ;;
*) usage ;;
esac
