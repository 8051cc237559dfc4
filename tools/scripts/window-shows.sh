#!/usr/bin/env bash
# window-shows.sh BIN: starts the sandbox and the real app under Xvfb and waits until the app's window shows.
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

"$bin/tavro-sandbox" --port 0 --data "$work/sandbox" >/dev/null &
for _ in $(seq 100); do [ -s "$work/sandbox/deployment.json" ] && break; sleep 0.1; done
[ -s "$work/sandbox/deployment.json" ] || { echo "the sandbox did not start" >&2; exit 1; }

export DBUS_SESSION_BUS_ADDRESS=disabled:
xvfb-run -a -s '-screen 0 1024x768x24' sh -c '
    "$1/tavro" --deployment "$2/sandbox/deployment.json" --profile "$2/profile" &
    app=$!
    for _ in $(seq 300); do
        if xwininfo -root -tree 2>/dev/null | grep -q "\"Tavro\""; then
            echo "The window shows."; kill $app; wait $app 2>/dev/null; exit 0
        fi
        kill -0 $app 2>/dev/null || { echo "tavro ended before its window showed" >&2; exit 1; }
        sleep 0.1
    done
    echo "no window after 30 seconds" >&2; kill $app; exit 1' sh "$bin" "$work"
