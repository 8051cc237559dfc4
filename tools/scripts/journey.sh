#!/usr/bin/env bash
# journey.sh BIN [SHOTS]: a new reader's first minutes in the real app, by a real mouse and keyboard.
#
# Starts the sandbox and `tavro` from BIN under Xvfb and goes, with xdotool, through the guide, the phone
# login, the home tab's plan cards, today's lesson (its audio played and its check-in at the end), the
# circle and a like, the purchase of a paid plan by balance, a note with a picture of the album, a search
# for groups and one of them joined, a plan joined from the discover tab, the job edited in the profile, a
# logout and the second reader's login, then checks in the sandbox's own database that what the reader did
# arrived, and that no secret lies in the profile outside its secret store. With SHOTS, a picture of the
# screen after each step goes there (ImageMagick's import takes them).
#
# The places tapped are those of the app's 375 × 667 phone screen, as `tavro-drive`'s `where` prints them
# after the same taps and drags (its `swipe up 400` is the drag below). Where a step needs the screen in a
# given state, the script waits until a point of the screen shows a colour that only that state has there,
# or until the sandbox's database holds what the step sent; it fails at once, naming the step, otherwise.
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=${2:-}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
[ -z "$shots" ] || mkdir -p "$shots"

# until.py colour X Y RRGGBB WHAT | still X TOP HEIGHT WHAT | row DATABASE QUERY WHAT: waits, ten seconds at
# most, until that point of the screen shows that colour, until that column of it stays the same for 0.2 s,
# or until the query's first value is not 0.
cat >"$work/until.py" <<'EOF'
import ctypes, sqlite3, sys, time

x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]

def column(display, x, top, height):
    """The colours of a column of the screen, top down."""
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, top, 1, height, 0xFFFFFFFF, 2)
    colours = [x11.XGetPixel(image, 0, y) & 0xFFFFFF for y in range(height)]
    x11.XDestroyImage(image)
    return colours

def near(pixel, wanted):
    return all(abs((pixel >> shift & 0xFF) - (wanted >> shift & 0xFF)) <= 8 for shift in (0, 8, 16))

kind, what = sys.argv[1], sys.argv[-1]
display = x11.XOpenDisplay(None) if kind != 'row' else None
if kind != 'row' and not display:
    sys.exit('until.py: no display')
deadline = time.monotonic() + 10
before = None
while True:
    if kind == 'colour':
        x, y, wanted = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4], 16)
        seen = column(display, x, y, 1)[0]
        if near(seen, wanted):
            break
        late = f'{what}: ({x}, {y}) shows #{seen:06X}, not #{wanted:06X}'
    elif kind == 'still':
        x, top, height = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
        now = column(display, x, top, height)
        if now == before:
            break
        before = now
        late = f'{what}: the screen still moves'
        time.sleep(0.1)
    else:
        with sqlite3.connect(sys.argv[2], timeout=5) as database:
            value = database.execute(sys.argv[3]).fetchone()[0]
        if value:
            break
        late = f'{what}: the sandbox has nothing for: {sys.argv[3]}'
    if time.monotonic() > deadline:
        sys.exit(late)
    time.sleep(0.1)
EOF

# A reminder that falls due puts its alert over the journey's next tap.
"$bin/tavro-sandbox" --port 0 --data "$work/sandbox" --reminders-away >/dev/null &
for _ in $(seq 100); do [ -s "$work/sandbox/deployment.json" ] && break; sleep 0.1; done
[ -s "$work/sandbox/deployment.json" ] || { echo "the sandbox did not start" >&2; exit 1; }

db="$work/sandbox/sandbox.sqlite"
ask() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$db" "$1"; }
likes="select count(*) from note_diggs where user_id = 1"
likes_before=$(ask "$likes")
# Today's morning lesson of 论语百日共读 (plan 11), on which the first reader has not checked in yet.
lesson=$(ask "select id from packs where plan_id = '11' and time_type = '1' and date(pub_time) = date('now', 'localtime')")
checked_in="select count(*) from pack_checkins where reader = '1' and pack_id = '$lesson'"
# 21天共读《小王子》 (plan 16) costs ¥29.90, and the first reader has ¥30.00 and has not joined it.
bought="select count(*) from trades where reader = '1' and usage_type = 'plan_join' and item = '16' and status = '2'"
member="select count(*) from plan_members where plan_id = '16' and reader = '1'"
goal="select count(*) from plan_members where plan_id = '16' and reader = '1' and goal <> ''"
note="select count(*) from notes n join note_pictures p on p.note_id = n.id where n.user_id = 1 and n.title = 'Rainy night'"
joined_group="select count(*) from group_members m join reading_groups g on g.id = m.group_id where g.group_name = '通勤读书群' and m.user_id = 1"
joined_plan="select count(*) from plan_joins where plan_id = '1' and reader = '1'"
job="select count(*) from readers where id = 1 and job = 'Editor'"
[ "$(ask "$checked_in")" -eq 0 ] && [ "$(ask "$member")" -eq 0 ] && [ "$(ask "$note")" -eq 0 ] &&
    [ "$(ask "$joined_group")" -eq 0 ] && [ "$(ask "$joined_plan")" -eq 0 ] && [ "$(ask "$job")" -eq 0 ] ||
    { echo "the sandbox's first reader has checked in, joined or written already" >&2; exit 1; }

# The album holds one picture, all of one pink, so that a point of the screen tells where it shows.
mkdir -p "$work/profile/Album"
python3 -c '
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
width, height = 400, 300
rows = b"".join(b"\0" + bytes((0xE0, 0x45, 0x7B)) * width for _ in range(height))
sys.stdout.buffer.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                        + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
' >"$work/profile/Album/pink.png"

export DBUS_SESSION_BUS_ADDRESS=disabled: BIN="$bin" WORK="$work" SHOTS="$shots" DB="$db" SCRIPTS="$(cd "$(dirname "$0")" && pwd)"
export LIKES="$likes" LIKES_BEFORE="$likes_before" CHECKED_IN="$checked_in" BOUGHT="$bought" GOAL="$goal"
export NOTE="$note" JOINED_GROUP="$joined_group" JOINED_PLAN="$joined_plan" JOB="$job"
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
    # shows X Y RRGGBB WHAT: waits until that point of the window shows that colour.
    shows() { python3 "$WORK/until.py" colour $((X + $1)) $((Y + $2)) "$3" "$4"; }
    # still WHAT: waits until a column of the window between its bars stops moving.
    still() { python3 "$WORK/until.py" still $((X + 100)) $((Y + 64)) 554 "$1"; }
    # arrives QUERY WHAT: waits until the sandbox holds it.
    arrives() { python3 "$WORK/until.py" row "$DB" "$1" "$2"; }
    # One xdotool each, so that the button goes down where the pointer has arrived.
    tap() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep "${3:-0.5}"; }
    # drag X Y DX DY: slowly, 20 points each 30 ms, and held still before letting go, so that it does not
    # fling: what is under the pointer moves by as much.
    drag() {
        local moves=() n=$(( (${3#-} + ${4#-}) / 20 )) i
        for i in $(seq $n); do moves+=(mousemove $((X + $1 + $3 * i / n)) $((Y + $2 + $4 * i / n)) sleep 0.03); done
        xdotool mousemove $((X + $1)) $((Y + $2)) mousedown 1 "${moves[@]}" sleep 0.4 mouseup 1
        sleep 0.5
    }
    # flick DX DY: quickly through the middle, so that the list flings on.
    flick() {
        local moves=() i
        for i in $(seq 12); do moves+=(mousemove $((X + 188 - $1 / 2 + $1 * i / 12)) $((Y + 334 - $2 / 2 + $2 * i / 12)) sleep 0.016); done
        xdotool mousemove $((X + 188 - $1 / 2)) $((Y + 334 - $2 / 2)) mousedown 1 "${moves[@]}" mouseup 1
        sleep 0.3
    }
    type_text() { xdotool type --delay 60 "$1"; sleep 0.5; }

    # The guide, and the login by phone.
    shows 112 260 13BF68 "the guide"           # the guide'"'"'s first picture, its headphones
    look guide
    for _ in 1 2 3 4; do flick -240 0; sleep 0.6; done
    shows 75 515 3DD571 "the login"            # 微信登录, below 手机登录
    look login
    tap 187 453 1        # 手机登录
    type_text 13800000001
    tap 281 242 1        # 下一步
    look confirm
    tap 268 351 1        # 确定, the number is right
    type_text 123456
    tap 281 242          # 完成

    # Home: the plan cards.
    shows 156 386 FE7277 "the home tab'"'"'s plan cards"  # the first card'"'"'s badge of unchecked lessons, 2篇
    look home

    # A lesson: the first card leads to its plan'"'"'s page, whose list holds today'"'"'s morning lesson.
    tap 187 420          # 今日目标：论语百日共读, the first card under its title
    shows 332 90 55D390 "the plan page"        # 在读, beside the book
    look plan
    drag 188 598 0 -400  # the header goes up, and then the list
    shows 332 450 FE7277 "today'"'"'s lessons"   # the NEW mark of 周二早读, today'"'"'s morning row
    look plan-today
    tap 212 474          # 思学·早读, today'"'"'s morning lesson
    shows 33 545 3DD571 "the lesson"           # its audio'"'"'s play button, below the notice row
    look lesson
    tap 45 545           # 播放
    shows 45 545 3DD571 "the audio playing"    # the gap between the two bars of the pause button
    look playing

    # Check-in, at the lesson'"'"'s end.
    for _ in 1 2 3 4; do flick 0 -400; done
    still "the lesson'"'"'s end"
    shows 160 553 3DD571 "the lesson'"'"'s end"    # 签到
    look lesson-end
    tap 187 553          # 签到
    arrives "$CHECKED_IN" "the check-in"
    shows 20 600 333333 "the check-in card"    # the dark backdrop around the card
    look checked-in
    tap 305 120          # the card'"'"'s close mark, #researchClose
    shows 20 600 FFFFFF "the card closed"
    tap 22 42            # back to the plan page
    tap 22 42            # back to the home tab
    shows 47 642 3DD571 "the home tab"         # its tab, in green

    # The circle, and a like.
    tap 234 642 1        # the circle tab
    shows 20 200 4C4C4C "the circle'"'"'s coach marks"
    look circle
    for _ in 1 2 3; do tap 187 360 0.7; done  # the three coach marks, one tap each
    shows 20 200 FFFFFF "the circle"
    tap 300 304          # the like of the first note
    arrives "select ($LIKES) - $LIKES_BEFORE" "the like"
    look liked

    # A purchase: the home tab'"'"'s channel block 全部共读计划 leads to the plans, and the paid plan'"'"'s page
    # to the checkout.
    tap 47 642           # the home tab
    for _ in 1 2 3 4 5 6; do flick 0 -400; done
    still "the home tab'"'"'s end"
    shows 20 603 E6E6E6 "the home tab'"'"'s end"  # the line beside 到底了哦
    drag 188 84 0 300    # back up to the channel block with 全部共读计划
    look channels
    tap 95 287           # 全部共读计划
    shows 190 319 48CBFB "the plan list"       # 推荐, beside 小王子共读营, the free plan under the paid one
    look plans
    tap 163 206          # 21天共读《小王子》, which opens its web page
    shows 30 100 2FCD6E "the plan'"'"'s page"      # the page'"'"'s green head
    look plan-web
    tap 188 500          # 购买计划 ¥29.90, a button in the page
    shows 260 641 3DD571 "the checkout"        # 确认支付
    look checkout
    tap 346 284          # 余额支付
    shows 346 284 3DD571 "balance chosen"      # its mark, now green
    tap 309 641          # 确认支付
    arrives "$BOUGHT" "the paid order"
    shows 170 190 3DD571 "the payment'"'"'s result"  # the green tick of 支付成功
    look paid
    tap 97 411           # 15分钟, a daily goal
    tap 187 485          # 确定
    arrives "$GOAL" "the daily goal"
    look home-after

    # A note with a picture: the circle'"'"'s write button, the book picker, a title and a text, the album'"'"'s
    # picture, and 发布.
    tap 234 642          # the circle tab
    shows 234 636 3DD571 "the circle"          # its tab, in green
    tap 332 511          # the write button, #write_note
    shows 140 250 FBF7ED "the book picker"     # the foot of the cover of 活着
    tap 140 220          # 活着
    shows 100 190 F2F2F2 "the editor"          # the tile that adds a picture
    look editor
    tap 187 86           # the title
    type_text "Rainy night"
    tap 189 129          # the text
    type_text "Fugui and the old ox walk away."
    tap 71 220           # the tile
    shows 20 400 999999 "the choice of album or camera"  # the dimmed editor around it
    tap 187 514          # 相册
    shows 46 110 E0457B "the album"            # its one picture, in pink
    look album
    tap 46 110           # the picture
    tap 339 41           # 完成(1)
    shows 60 220 E0457B "the picture in the note"
    look note
    tap 334 41           # 发布
    arrives "$NOTE" "the note with its picture"
    shows 187 580 D6D6D6 "the page after publishing"  # 投稿到精选, not yet allowed
    look published
    tap 31 41            # 关闭
    shows 234 636 3DD571 "the circle after the note"

    # A search from the circle for groups, and one of them joined from its home page.
    tap 170 42 1         # the search field
    type_text "读书群"
    xdotool key Return
    shows 263 64 FFFFFF "the results"          # where the line under the field was, now the tabs'"'"' row
    tap 263 86           # 其他, where the groups are
    shows 33 252 FBDCC4 "the groups found"     # the face of 通勤读书群'"'"'s owner, in the second row
    look search
    tap 98 242           # 通勤读书群
    shows 44 124 FBDCC4 "the group'"'"'s home page"  # the same face, larger
    look group
    tap 187 643          # + 加入群组
    arrives "$JOINED_GROUP" "the group joined"
    look group-joined
    tap 22 42            # back to the search
    shows 33 252 FBDCC4 "the groups found again"
    tap 346 42           # 取消
    shows 234 636 3DD571 "the circle after the search"

    # A plan joined from the discover tab: its card'"'"'s button opens the co-reading intro, whose last page
    # joins.
    tap 141 642          # the discover tab
    shows 187 585 3DD571 "the discover tab"    # 免费加入, below the plan of the week
    look discover
    tap 187 585          # 免费加入
    shows 20 600 666666 "the co-reading intro" # the dimmed tab around it
    look intro
    for _ in 1 2 3; do drag 300 300 -240 0; done
    shows 120 474 17C052 "the intro'"'"'s last page"  # 开始共读
    look intro-end
    tap 187 474          # 开始共读
    arrives "$JOINED_PLAN" "the plan joined"
    shows 20 600 FFFFFF "the intro closed"
    look discover-joined

    # The profile: the job edited from the me tab'"'"'s head.
    tap 327 642          # the me tab
    shows 327 636 3DD571 "the me tab before the profile"
    tap 117 106          # the reader'"'"'s name, which opens the profile
    shows 20 450 F2F2F2 "the profile"          # below its rows
    look profile
    tap 30 284           # 职业
    shows 20 200 F2F2F2 "the job'"'"'s editor"     # below its one field
    xdotool key End BackSpace BackSpace
    type_text "Editor"
    look job
    tap 344 41           # 保存
    arrives "$JOB" "the job saved"
    shows 20 200 FFFFFF "the profile after the save"  # the row of 名字 again
    look profile-saved
    tap 22 42            # back to the me tab

    # Logging out leaves nothing of the reader; then the second reader logs in.
    tap 327 642          # the me tab
    shows 327 636 3DD571 "the me tab"          # its tab, in green
    look me
    tap 106 524          # 账户设置
    shows 329 129 3DD571 "the account settings"  # 绑定, beside 新浪微博
    look settings
    tap 187 528          # 退出登录
    shows 20 600 919191 "the logout question"  # the dimmed screen around 确定要退出吗？
    tap 255 363          # 退出
    shows 75 515 3DD571 "the login after the logout"
    look logged-out
    [ ! -e "$WORK/profile/Caches/homeCache.plist" ] || { echo "the home cache outlived the logout" >&2; exit 1; }
    python3 "$SCRIPTS/profile_secrets.py" "$WORK/profile" "$WORK/sandbox/deployment.json" ||
        { echo "a secret outlived the logout" >&2; exit 1; }
    tap 187 453 1        # 手机登录
    type_text 13800000002
    tap 281 242 1        # 下一步
    tap 268 351 1        # 确定
    type_text 123456
    tap 281 242          # 完成
    shows 47 642 3DD571 "the home tab of the second reader"
    look second-reader
    kill $app; wait $app 2>/dev/null || true
'

[ -s "$work/profile/secrets.plist" ] || { echo "the journey did not log in" >&2; cat "$work/app.log" >&2; exit 1; }
[ "$(ask "$checked_in")" -eq 1 ] || { echo "the check-in did not reach the sandbox" >&2; exit 1; }
[ "$(ask "$likes")" -eq $((likes_before + 1)) ] || { echo "the like did not reach the sandbox" >&2; exit 1; }
[ "$(ask "$bought")" -eq 1 ] || { echo "no paid order for the plan in the sandbox" >&2; exit 1; }
[ "$(ask "$member")" -eq 1 ] || { echo "the reader is not in the paid plan" >&2; exit 1; }
for done in "$note" "$joined_group" "$joined_plan" "$job"; do
    [ "$(ask "$done")" -eq 1 ] || { echo "the sandbox lacks what this counts: $done" >&2; exit 1; }
done
grep -q "Streaming .*/media/.*: status 200" "$work/app.log" || { echo "the lesson's audio did not play" >&2; exit 1; }
# No token, key or text-message code in any file of the profile but the secret store, which is the reader's alone.
python3 "$(dirname "$0")/profile_secrets.py" "$work/profile" "$work/sandbox/deployment.json" ||
    { echo "secrets lie in the profile outside its secret store" >&2; exit 1; }
echo "The journey went through: logged in, checked in on today's lesson, liked a note, bought a plan, wrote a note" \
    "with a picture, found and joined a group, joined a plan from discover, edited the profile, logged out and in" \
    "as another reader."
