#!/usr/bin/env bash
# journey.sh BIN [SHOTS]: a new reader's first minutes in the real app, by a real mouse and keyboard.
#
# Starts the sandbox and `tavro` from BIN under Xvfb and goes, with xdotool, through the guide, the phone
# login, the circle and a like, then checks in the sandbox's own database that what the reader did arrived.
# With SHOTS, a picture of the screen after each step goes there (ImageMagick's import takes them).
# The places tapped are those of the app's 375 × 667 phone screen.
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=${2:-}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
[ -z "$shots" ] || mkdir -p "$shots"

"$bin/tavro-sandbox" --port 0 --data "$work/sandbox" >/dev/null &
for _ in $(seq 100); do [ -s "$work/sandbox/deployment.json" ] && break; sleep 0.1; done
[ -s "$work/sandbox/deployment.json" ] || { echo "the sandbox did not start" >&2; exit 1; }

db="$work/sandbox/sandbox.sqlite"
ask() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$db" "$1"; }
likes="select count(*) from note_diggs where user_id = 1"
likes_before=$(ask "$likes")

export DBUS_SESSION_BUS_ADDRESS=disabled: BIN="$bin" WORK="$work" SHOTS="$shots"
xvfb-run -a -s '-screen 0 1024x768x24' bash -euo pipefail -c '
    "$BIN/tavro" --deployment "$WORK/sandbox/deployment.json" --profile "$WORK/profile" 2>"$WORK/app.log" &
    app=$!
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^Tavro\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
        kill -0 $app 2>/dev/null || { echo "tavro ended before its window showed" >&2; exit 1; }
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window after 30 seconds" >&2; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowfocus --sync "$window" 2>/dev/null || true

    step=0
    look() {
        step=$((step + 1))
        [ -z "$SHOTS" ] || import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$SHOTS/$(printf %02d $step)-$1.png"
    }
    at() { xdotool mousemove --sync $((X + $1)) $((Y + $2)); }
    tap() { at "$1" "$2"; xdotool click 1; sleep "${3:-1}"; }
    swipe_left() {
        at 300 330; xdotool mousedown 1
        for x in 260 220 180 140 100 60; do at $x 330; sleep 0.02; done
        xdotool mouseup 1; sleep 1
    }
    type_text() { xdotool type --delay 60 "$1"; sleep 0.5; }

    sleep 2
    look guide
    for _ in 1 2 3 4; do swipe_left; done
    look login
    tap 187 453          # 手机登录
    type_text 13800000001
    tap 281 242          # 下一步
    look confirm
    tap 268 351          # 确定, the number is right
    type_text 123456
    tap 281 242 4        # 完成
    look tabs
    tap 234 642 3        # the circle tab
    look circle
    for _ in 1 2 3; do tap 187 360; done  # the three coach marks, one tap each
    tap 300 304 2        # the like of the first note
    look liked
    kill $app; wait $app 2>/dev/null || true
'

[ -s "$work/profile/secrets.plist" ] || { echo "the journey did not log in" >&2; cat "$work/app.log" >&2; exit 1; }
[ "$(ask "$likes")" -eq $((likes_before + 1)) ] || { echo "the like did not reach the sandbox" >&2; exit 1; }
echo "The journey went through: logged in, and the first reader's like is in the sandbox."
