#!/usr/bin/env python3
"""Kills the app with SIGKILL at random moments of a reader's journey, and checks after each kill that
the next start works and that nothing the app stored is torn.

    tools/scripts/kill-storm.py BIN_DIR [--rounds N] [--seed S]

BIN_DIR holds tavro-drive and tavro-sandbox (build/dev/bin). One sandbox runs for the whole storm, so
that what the app stored keeps meaning something to the backend; one profile lives through every round.
The journey is a row of scenes, each a reader's steps: today's lesson, "我的离线" (a book saved and
deleted there, a recommended pack downloaded and deleted), the book saved again, a draft with a picture,
the reminders, the inbox and the me tab's profile editors. Kills fall anywhere in the journey, and in a
round that starts logged out, as often in the login as after it. After each kill:
  - every property list, JSON file and SQLite database of the profile reads whole, and so does every
    picture of the picture cache;
  - the draft of a note reads whole, and each of its pictures is a whole picture in Caches/caogao;
  - the reminder file holds whole entries of reminder records, and every row of the message inbox reads;
  - each field that the profile editors write (name, sex, signature, area, avatar and cover) is, in the
    sandbox, its old or its new value, and in the login record one of those, whole; a new picture is a
    whole picture as the sandbox serves it;
  - a recommended pack that "我的离线" lists as kept is whole on disk;
  - every lesson that the AudioList calls complete is on disk, and it and every copy kept while playing
    that its name calls complete (no ".part") is byte for byte what the sandbox serves;
  - the app starts again on the profile and shows the login or the home tab, and then "我的离线";
  - every voice answer that the sandbox holds from an upload is a whole WAV file, its RIFF and data sizes
    those of its length, and its "media_time" is 1 to 180 seconds; in the recordings folder, each ".wav"
    is a whole WAV file, and a ".part" is left by a kill mid-recording only;
  - the next start also shows the class page, and leaving its answer page takes the recordings folder;
  - after each whole journey, the recommended pack that it deleted is gone, entry and copy;
  - after the storm, the book that the journey saves is saved again, and every lesson of it is whole, and
    the reminder file, the inbox and the profile have been written;
  - no token, key of the deployment or text-message code lies in any file of the profile but the secret
    store, which only its owner can read (profile_secrets.py).
"""

import argparse
import json
import os
import plistlib
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from profile_secrets import check_secrets  # noqa: E402

# What a reader does, in scenes, a command of tavro-drive a line. Each scene is a function of the round,
# so that a scene may write another value each round; the journey is the scenes one after another, and
# a kill falls anywhere in it. "login" is sent only when the profile is logged out.


class Round:
    """What a scene needs to know of the round: its number, today's first lesson, a message, and the
    reader's records, the app's and the sandbox's, when the round begins."""

    def __init__(self, number, pack, message, records):
        self.number = number
        self.pack = pack
        self.message = message
        # What the profile scene writes: a name and a signature that none of the records holds, since
        # their editors save a change only, and the app may take the sandbox's record over its own when
        # it starts; the sex, which is saved changed or not, by the round.
        self.written = {key: next(value for value in values if all(value != record.get(key) for record in records))
                        for key, values in (("name", NAMES), ("intro", INTROS))}
        self.written["sex"] = SEXES[number % 2]


def lesson_scene(round_):
    """Today's lesson: its download, a look down the page, the check-in, and the page opened again."""
    return [
        f"open BookPackController {round_.pack}",
        "tap 下载",  # the lesson's download button, by its name whatever it shows
        "sleep 1",
        *["swipe up"] * 6,
        "tap 签到",
        "sleep 1",
        "back",
        f"open BookPackController {round_.pack}",
        "sleep 0.5",
        "back",
    ]


def collection_scene(_round):
    """The book saved for offline listening again; a saved one takes the tap as nothing."""
    return [
        f"open BookCollectionController {COLLECTION}",
        "sleep 0.5",
        "tap #downloadAll",
        "wait 离线完成",
        "back",
    ]


def offline_scene(round_):
    """"我的离线": the book saved whole, then deleted there; a recommended pack downloaded on its page and
    deleted in the other tab. A kill in it leaves a deletion halfway."""
    return collection_scene(round_) + [
        "open MyOfflineController",
        "sleep 0.5",
        "tap #bookAction",  # the book's delete button
        "tap 删除",
        "sleep 0.5",
        f"open HistoryController {SINGLE_PACK}",
        "sleep 0.5",
        "tap 下载",
        "sleep 1",
        "back",
        "tap 推荐",
        "sleep 0.5",
        "tap #discover_offline_delete",
        "tap 删除",
        "sleep 0.5",
        "back",
    ]


def draft_scene(_round):
    """A new note with a picture of the album, kept by the autosave, then given up. A note left behind by
    a kill comes back in the next round."""
    return [
        "open WriteNoteController",
        "sleep 1",
        "tap 其它",  # the book picker
        "tap #note_title",
        "type 夜读",
        "tap #add_picture",
        "tap 相册",
        "sleep 0.5",
        "tap #album_picture_0",
        "tap 完成",
        "sleep 11",
        "tap #cancel_note",
        "tap 放弃编辑",
    ]


def reminder_scene(_round):
    """The reminders set again, which writes the reminder file; Sunday is turned each time."""
    return [
        "open RemindController",
        "sleep 0.5",
        "tap 早读提醒时间",
        "sleep 0.5",
        "swipe up",
        "sleep 0.3",
        "tap 每周日",
        "tap 确定",
        "sleep 0.5",
        "tap 确定",
        "sleep 0.5",
    ]


def inbox_scene(round_):
    """Messages arrive in the inbox, and a list of them is read."""
    return [
        f"phone push {round_.message}",
        f"phone push {round_.message}",
        "open NotificationController",
        "sleep 0.5",
        "tap 评论",
        "sleep 0.3",
        "back",
        "back",
    ]


# The class whose homework the reader answers by voice, and whether a sound server hears the speech that
# the recording takes: without one the recorder finds no microphone, and the scene sends nothing.
CLASS = "102"
CLASS_TEXT = "《论语》"
SOUND = [False]


def sound_server():
    """Whether PULSE_SERVER names a sound server's socket that is there."""
    address = os.environ.get("PULSE_SERVER", "")
    return address.startswith("unix:") and Path(address[len("unix:"):]).is_socket()


def class_task_scene(_round):
    """The class page, its answer page by voice: a recording of a couple of seconds, stopped and sent.
    A kill in it leaves a recording halfway, or an upload halfway."""
    answer = ["tap 录音", "wait 录制中", "sleep 2", "tap 录制中", "wait 播放", "tap 发送", "wait 提交成功"]
    if not SOUND[0]:
        answer = ["tap 录音", "wait 没有可用的麦克风", "tap 发送", "back"]
    return [
        f"open ClassSessionController {CLASS}",
        f"wait {CLASS_TEXT}",
        "tap 交作业",
        "tap 语音",
        *answer,
        "back",
    ]


# What the profile scene writes, the first of each that differs from the stored one.
NAMES = ("夜读人甲", "夜读人乙", "夜读人丙")
INTROS = ("夜里读几页", "早起读一章", "周末读半本")
SEXES = ("1", "2")
# Wide enough to empty the signature editor, which takes 30 characters.
ERASE = "\\b" * 40


def profile_scene(round_):
    """The me tab's editors: the name, the sex, the signature, the area, the avatar and the cover of the
    own space, each saved by the sandbox and kept in the login record. Each round writes other values."""
    other = round_.number % 2
    written = round_.written
    picture = [
        "sleep 0.5",
        "tap 从手机相册选择",
        "sleep 0.5",
        f"tap #album_picture_{other}",
        "tap 完成",
        "sleep 0.5",
        "tap 选取",
        "sleep 1",
    ]
    return [
        "open UserInfoController",
        "sleep 0.5",
        "tap 名字",
        "sleep 0.5",
        f"type {ERASE}",
        f"type {written['name']}",
        "tap 保存",
        "sleep 1",
        "tap 性别",
        f"tap {'男' if written['sex'] == '1' else '女'}",
        "tap 保存",
        "sleep 1",
        "tap 签名",
        "sleep 0.5",
        f"type {ERASE}",
        f"type {written['intro']}",
        "tap 保存",
        "sleep 1",
        "tap 地区",
        "sleep 0.5",
        "swipe up 35",  # the city wheel a row on, which the picker starts at the stored city
        "tap 确定",
        "sleep 1",
        "tap 头像",
        *picture,
        "back",
        "open MyNotesController",
        "sleep 1",
        "tap 更换封面",
        *picture,
        "back",
    ]


# The scenes in the order of the journey. The book is deleted before it is saved again, so that the
# journey ends with it saved whole.
SCENES = [lesson_scene, offline_scene, collection_scene, draft_scene, reminder_scene, inbox_scene,
          class_task_scene, profile_scene]


def journey(round_):
    # A loaded machine may take longer than the driver's ten seconds to show what a step waits for.
    return ["patience 30"] + [line for scene in SCENES for line in scene(round_)]


# Pictures that the journey finds in the album.
ALBUM = {"storm-1.png": (200, 90, 60), "storm-2.png": (60, 120, 200)}

# A comment that leads nowhere when it is opened, with every column of the inbox.
MESSAGE = json.dumps({"is_show_msg": "1", "notify_user_id": "2", "name": "沈知秋", "avatar": "", "sex": "1",
                      "level": "9", "id": "", "content": "写得真好[点个赞]", "right": "读书笔记",
                      "create_time": "2026-12-01 08:00:00", "source": "comment", "type": "", "href": "",
                      "ext": ""}, ensure_ascii=False)

# The book that the journey saves whole, and a recommended pack of no book, which is kept apart.
COLLECTION = "pb203"
SINGLE_PACK = "71"

# A text of the home tab for a reader who is logged in: the button to their plans, "我的计划（N）".
HOME_TEXT = "我的计划"


def collection_lessons(data):
    """The file names of the collection's lessons that have come out and have audio."""
    with sqlite3.connect(f"file:{data / 'sandbox.sqlite'}?mode=ro", uri=True) as db:
        rows = db.execute("select media from packs where pb_id = ? and media <> '' "
                          "and pub_time <= strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')",
                          (COLLECTION,)).fetchall()
    return {row[0].rsplit("/", 1)[-1] for row in rows}


def rows_of(database, query):
    """The rows of a query on a copy of the app's database, as the app's next start would read it: a kill
    may leave a journal that is to be rolled back, which a read-only connection cannot do."""
    with tempfile.TemporaryDirectory(prefix="tavro-storm-db-") as scratch:
        copy = Path(scratch) / database.name
        for suffix in ("", "-journal", "-wal"):
            if Path(f"{database}{suffix}").exists():
                shutil.copyfile(f"{database}{suffix}", f"{copy}{suffix}")
        db = sqlite3.connect(copy)
        try:
            return db.execute(query).fetchall()
        except sqlite3.OperationalError as error:
            # A kill between the database's creation and its table's: the next start creates the table.
            if str(error).startswith("no such table"):
                return []
            raise
        finally:
            db.close()


def complete_lessons(profile):
    rows = rows_of(profile / "Documents" / "Audio.sqlite", "select audioTitle from AudioList where isDown = 1")
    return {row[0] for row in rows}


def todays_pack(data):
    with sqlite3.connect(f"file:{data / 'sandbox.sqlite'}?mode=ro", uri=True) as db:
        row = db.execute("select id from packs where plan_id = '11' and time_type = '1' "
                         "and date(pub_time) = date('now', 'localtime')").fetchone()
    if not row:
        fail("the sandbox has no lesson of today")
    return str(row[0])


# The lessons found complete over the whole storm, each compared with what the sandbox serves.
CHECKED = set()


def fail(message):
    print(f"kill-storm: {message}", file=sys.stderr)
    sys.exit(1)


def start_sandbox(bin_dir, data):
    # A reminder that falls due puts its alert over the journey's next button.
    sandbox = subprocess.Popen([str(bin_dir / "tavro-sandbox"), "--port", "0", "--data", str(data), "--reminders-away"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deployment = data / "deployment.json"
    deadline = time.monotonic() + 30
    while not deployment.exists():
        if sandbox.poll() is not None or time.monotonic() > deadline:
            sandbox.kill()
            fail("the sandbox did not start")
        time.sleep(0.05)
    return sandbox, deployment


def drive(bin_dir, deployment, profile, lines):
    return subprocess.Popen(
        [str(bin_dir / "tavro-drive"), "--deployment", str(deployment), "--profile", str(profile)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
        env=dict(os.environ, QT_QPA_PLATFORM="offscreen", DBUS_SESSION_BUS_ADDRESS="disabled:"),
    ), "\n".join(lines) + "\n"


def check_files(profile, service, data, before, round_):
    """Names what is torn; empty when everything reads whole."""
    problems = []
    for path in sorted(profile.rglob("*")):
        if not path.is_file():
            continue
        if path.stat().st_size == 0 and path.suffix in (".plist", ".json", ".sqlite"):
            problems.append(f"{path.relative_to(profile)} is empty")
            continue
        if path.parent == profile / "Caches" / "images" and not whole_picture(path.read_bytes()):
            problems.append(f"{path.relative_to(profile)} is not a whole picture")
            continue
        try:
            if path.suffix == ".plist":
                with path.open("rb") as stream:
                    plistlib.load(stream)
            elif path.suffix == ".json":
                json.loads(path.read_text(encoding="utf-8"))
            elif path.suffix == ".sqlite":
                verdict = rows_of(path, "pragma integrity_check")[0][0]
                if verdict != "ok":
                    problems.append(f"{path.relative_to(profile)}: {verdict}")
        except (plistlib.InvalidFileException, ValueError, sqlite3.DatabaseError, UnicodeDecodeError) as error:
            problems.append(f"{path.relative_to(profile)}: {error}")
    problems += check_lessons(profile, service)
    problems += check_draft(profile)
    problems += check_reminders_and_inbox(profile)
    problems += check_offline(profile, service)
    problems += check_profile(profile, data, before, round_)
    problems += check_voice_answers(profile, data)
    return problems


# How many checks found the reminder file changed since the check before, and the most messages that a
# check found in the inbox.
REMINDER_CHANGES = 0
INBOX_ROWS = 0
LAST_REMINDERS = [None]


def check_reminders_and_inbox(profile):
    """The reminder file is a list of entries, each a list of reminder records; the inbox's rows all read."""
    global REMINDER_CHANGES, INBOX_ROWS
    problems = []
    reminders = profile / "Documents" / "localNotification.plist"
    if reminders.exists() and reminders.stat().st_size > 0:
        try:
            with reminders.open("rb") as stream:
                entries = plistlib.load(stream)
            if not isinstance(entries, list) or not all(
                    isinstance(entry, list) and all(isinstance(record, dict) and record.get("apm") in ("am", "pm")
                                                    for record in entry) for entry in entries):
                problems.append("localNotification.plist holds no whole reminder entries")
            REMINDER_CHANGES += LAST_REMINDERS[0] not in (None, entries)
            LAST_REMINDERS[0] = entries
        except (plistlib.InvalidFileException, ValueError) as error:
            problems.append(f"localNotification.plist: {error}")
    inbox = profile / "Documents" / "Message.sqlite"
    if inbox.exists() and inbox.stat().st_size > 0:
        try:
            rows = rows_of(inbox, "select sid, notify_user_id, name, content, source, isread from MessageSystem")
            INBOX_ROWS = max(INBOX_ROWS, len(rows))
        except sqlite3.DatabaseError as error:
            problems.append(f"Message.sqlite: {error}")
    return problems


# How many checks found a draft with its pictures, as a kill during the note's autosave leaves it.
DRAFTS_SEEN = 0


def check_draft(profile):
    """The draft of a note, when there is one, is whole: its fields are texts, and every picture that it
    names is a whole picture in Caches/caogao. Every file of that folder is a whole picture too."""
    problems = []
    folder = profile / "Caches" / "caogao"
    if folder.exists():
        problems += [f"{path.relative_to(profile)} is not a whole picture"
                     for path in folder.iterdir() if path.is_file() and not whole_picture(path.read_bytes())]
    defaults = profile / "defaults.plist"
    if not defaults.exists():
        return problems
    try:
        with defaults.open("rb") as stream:
            draft = plistlib.load(stream).get("caogao")
    except (plistlib.InvalidFileException, ValueError):
        return problems  # check_files names it
    if draft is None:
        return problems
    if not isinstance(draft, dict):
        return problems + ["the draft is not a dictionary"]
    for key in ("title", "content", "book_id", "book_title", "is_pub", "user_id"):
        if not isinstance(draft.get(key), str):
            problems.append(f"the draft's {key} is not a text")
    pictures = draft.get("imgPath", [])
    if not isinstance(pictures, list):
        return problems + ["the draft's imgPath is not a list"]
    global DRAFTS_SEEN
    DRAFTS_SEEN += bool(pictures)
    for name in pictures:
        path = Path(name)
        if path.parent.resolve() != folder.resolve() or not path.is_file():
            problems.append(f"the draft names {name}, which is no file of Caches/caogao")
        elif not whole_picture(path.read_bytes()):
            problems.append(f"the draft's picture {path.name} is not whole")
    return problems


# The fields of the reader's record that the profile scene writes, texts and pictures.
PROFILE_TEXTS = ("name", "sex", "intro")
PROFILE_PICTURES = ("avatar", "user_img")
# How many checks found a profile field changed since the round began, here and in the sandbox.
PROFILE_CHANGES = 0


def reader_record(data):
    """The first reader's record in the sandbox, with its addresses as the app receives them."""
    with sqlite3.connect(f"file:{data / 'sandbox.sqlite'}?mode=ro", uri=True) as db:
        db.row_factory = sqlite3.Row
        row = db.execute("select name, sex, intro, province, city, avatar, user_img from readers "
                         "where id = 1").fetchone()
    host = json.loads((data / "deployment.json").read_text())["api_host"].rstrip("/")
    return {key: row[key].replace("{host}", host) for key in row.keys()}


def login_record(profile):
    """The login record that the app keeps, or None before a login or when it does not read."""
    try:
        with (profile / "defaults.plist").open("rb") as stream:
            record = plistlib.load(stream).get("Login")
    except (OSError, plistlib.InvalidFileException, ValueError):
        return None
    return record if isinstance(record, dict) else None


def profile_snapshot(profile, data):
    """The record before a round, here and in the sandbox."""
    local = login_record(profile)
    remote = reader_record(data)
    return {"local": local, "remote": remote, "records": [record for record in (local, remote) if record]}


def check_profile(profile, data, before, round_):
    """Every field that the profile scene writes is, in the sandbox, its value before the round or the one
    the round writes; in the login record, one of those or what the sandbox now holds, whole, with the
    province and the city of one save. A changed picture is a whole picture as the sandbox serves it."""
    global PROFILE_CHANGES
    problems = []
    written = round_.written
    remote = reader_record(data)
    for key in PROFILE_TEXTS:
        if remote[key] not in (before["remote"][key], written[key]):
            problems.append(f"the sandbox's {key} is {remote[key]!r}, neither {before['remote'][key]!r} nor "
                            f"{written[key]!r}")
    for key in PROFILE_PICTURES:
        if remote[key] != before["remote"][key] and not whole_picture(fetch(remote[key])):
            problems.append(f"the sandbox's new {key} {remote[key]} is not a whole picture")
    local = login_record(profile)
    if local is None:
        return problems  # Logged out, or a file that check_files names.
    was = before["local"] or {}
    for key in PROFILE_TEXTS + PROFILE_PICTURES + ("province", "city"):
        allowed = {was.get(key), remote[key], written.get(key)} - {None}
        if not isinstance(local.get(key), str) or local[key] not in allowed:
            problems.append(f"the login record's {key} is {local.get(key)!r}, none of {sorted(allowed)}")
    place = (local.get("province"), local.get("city"))
    if place not in {(was.get("province"), was.get("city")), (remote["province"], remote["city"])}:
        problems.append(f"the login record's area {place} is no area that was saved")
    PROFILE_CHANGES += any(remote[key] != before["remote"][key] for key in remote)
    return problems


# How many voice answers the sandbox held from uploads at most, and how many checks found a recording
# left halfway.
VOICE_ANSWERS = 0
PARTS_SEEN = 0


def whole_wav(content):
    """Whether the bytes are a RIFF/WAVE file whose sizes are those of its length: the RIFF size, and its
    chunks one after another to the end, with a format chunk and a data chunk of samples."""
    if len(content) < 12 or content[:4] != b"RIFF" or content[8:12] != b"WAVE":
        return False
    if struct.unpack("<I", content[4:8])[0] != len(content) - 8:
        return False
    kinds = []
    at = 12
    while at + 8 <= len(content):
        kind, size = content[at:at + 4], struct.unpack("<I", content[at + 4:at + 8])[0]
        if kind == b"data" and size == 0:
            return False
        kinds.append(kind)
        at += 8 + size + size % 2
    return at == len(content) and b"fmt " in kinds and b"data" in kinds


def check_voice_answers(profile, data):
    """Every voice answer uploaded to the sandbox is whole, with a length of 1 to 180 seconds; every
    recording in the app's folder of them is whole, or a ".part" that a kill left mid-recording."""
    global VOICE_ANSWERS, PARTS_SEEN
    problems = []
    with sqlite3.connect(f"file:{data / 'sandbox.sqlite'}?mode=ro", uri=True) as db:
        answers = db.execute("select a.id, a.media_time, u.bytes from task_answers a join uploads u "
                             "on a.media = '{host}/uploads/' || u.id || '.wav'").fetchall()
        kept = db.execute("select id, bytes from uploads where type = 'audio/wav'").fetchall()
    for answer, seconds, content in answers:
        if not seconds.isdigit() or not 1 <= int(seconds) <= 180:
            problems.append(f"the voice answer {answer} has the media_time {seconds!r}")
    problems += [f"the sandbox's upload {upload} is not a whole WAV file"
                 for upload, content in kept if not whole_wav(content)]
    VOICE_ANSWERS = max(VOICE_ANSWERS, len(answers))
    folder = profile / "Caches" / "voice-recordings"
    for path in sorted(folder.iterdir()) if folder.is_dir() else []:
        if path.name.endswith(".wav.part"):
            PARTS_SEEN += 1
        elif path.suffix != ".wav" or not path.is_file() or not whole_wav(path.read_bytes()):
            problems.append(f"{path.relative_to(profile)} is no whole recording")
    return problems


# How many checks found the recommended pack still kept: killed between its download and its deletion.
OFFLINE_KEPT_SEEN = 0


def check_offline(profile, service):
    """A recommended pack that "我的离线" lists as kept, with nothing downloading after a kill, is whole:
    the page shows it with its size and nothing else to say that it is not. It lists a pack as kept when
    its copy is there and no row says that the copy is not whole."""
    global OFFLINE_KEPT_SEEN
    problems = []
    kept_file = profile / "Caches" / "BookBag" / "selectedlist.plist"
    kept = {}
    if kept_file.exists():
        try:
            with kept_file.open("rb") as stream:
                kept = plistlib.load(stream)
        except (plistlib.InvalidFileException, ValueError):
            return problems  # check_files names it
    database = profile / "Documents" / "Audio.sqlite"
    rows = dict(rows_of(database, "select audioTitle, isDown from AudioList")) if database.exists() else {}
    for pack_id, reply in kept.items():
        media = reply.get("data", {}).get("media", "") if isinstance(reply, dict) else ""
        title = str(media).rsplit("/", 1)[-1]
        copy = profile / "Caches" / "downAudio" / "0" / title
        if not title or title in (".", "..") or rows.get(title, 1) == 0 or not copy.is_file():
            continue  # Still to come, or an address that names no copy.
        if copy.read_bytes() != served(service, title):
            problems.append(f"我的离线 lists the recommended pack {pack_id} as kept, and {title} is not whole")
    OFFLINE_KEPT_SEEN += SINGLE_PACK in kept
    return problems


def check_deleted(profile):
    """After a whole journey, the recommended pack that it deleted is neither kept nor on disk."""
    kept_file = profile / "Caches" / "BookBag" / "selectedlist.plist"
    kept = {}
    if kept_file.exists():
        with kept_file.open("rb") as stream:
            kept = plistlib.load(stream)
    copies = list((profile / "Caches" / "downAudio" / "0").glob("*"))
    if SINGLE_PACK in kept or copies:
        return [f"the deleted pack {SINGLE_PACK} is still kept ({SINGLE_PACK in kept}) or on disk "
                f"({', '.join(path.name for path in copies)})"]
    return []


def fill_album(profile):
    """Puts the journey's pictures in the profile's album, as PNG files that it writes itself."""
    album = profile / "Album"
    album.mkdir(parents=True, exist_ok=True)
    for name, colour in ALBUM.items():
        if not (album / name).exists():
            (album / name).write_bytes(png(48, 32, colour))


def png(width, height, colour):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(colour) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def whole_picture(content):
    """Whether the bytes are a PNG or a JPEG from its first marker to its last."""
    if content.startswith(b"\x89PNG\r\n\x1a\n"):
        return content.endswith(b"IEND\xaeB`\x82")
    if content.startswith(b"\xff\xd8"):
        return content.rstrip(b"\x00").endswith(b"\xff\xd9")
    return False


# What the sandbox serves for each lesson, fetched once.
SERVED = {}


def served(service, title):
    if title not in SERVED:
        SERVED[title] = fetch(f"{service}/media/{title}")
    return SERVED[title]


def fetch(address):
    """What the sandbox serves at an address of its own; nothing when it serves nothing there."""
    try:
        with urllib.request.urlopen(address, timeout=30) as reply:
            return reply.read()
    except (OSError, ValueError):
        return b""


def check_lessons(profile, service):
    """Every lesson called complete is whole: a download by its row of the AudioList (a download goes on
    where it was cut off, so its copy grows under its own name), a copy kept while playing by its name,
    which has ".part" until it is whole."""
    caches = profile / "Caches"
    problems = []
    database = profile / "Documents" / "Audio.sqlite"
    complete = []
    if database.exists():
        complete = [row[0] for row in rows_of(database, "select audioTitle from AudioList where isDown = 1")]
    CHECKED.update(complete)
    called_complete = [path for folder in ("downAudio", "downVideo", "readingAudio")
                       for title in complete for path in (caches / folder).glob(f"*/{title}")]
    problems += [f"{title} is called complete, and there is no copy of it"
                 for title in complete if not any(path.name == title for path in called_complete)]
    played = [path for path in (caches / "readingAudio").glob("*/*") if path.is_file() and path.suffix != ".part"]
    for copy in dict.fromkeys(called_complete + played):
        if copy.read_bytes() != served(service, copy.name):
            problems.append(f"{copy.relative_to(profile)} is called complete, and differs from the lesson")
    return problems


def start_works(bin_dir, deployment, profile):
    """Empty when the app starts on the profile and shows the login, which it passes, or the home tab; and
    then "我的离线", with its two tabs, whatever a kill left of a deletion there."""
    probe, script = drive(bin_dir, deployment, profile, ["login"])
    _, errors = probe.communicate(script, timeout=120)
    if probe.returncode != 0:
        if "neither the guide nor the login screen" not in errors:
            return errors.strip()
        # Logged in still: the home tab shows, with the reader's counters.
        probe, script = drive(bin_dir, deployment, profile, ["wait " + HOME_TEXT])
        _, errors = probe.communicate(script, timeout=120)
        if probe.returncode != 0:
            return errors.strip()
    probe, script = drive(bin_dir, deployment, profile,
                          ["open MyOfflineController", "wait 推荐", "tap 推荐", "tap 共读", "back"])
    _, errors = probe.communicate(script, timeout=120)
    if probe.returncode != 0:
        return "我的离线: " + errors.strip()
    # The class page, and its answer page left at once, which takes what a kill left of a recording.
    probe, script = drive(bin_dir, deployment, profile, ["open ClassSessionController " + CLASS,
                                                          "wait " + CLASS_TEXT, "tap 交作业", "tap 语音", "back"])
    _, errors = probe.communicate(script, timeout=120)
    if probe.returncode != 0:
        return "the class page: " + errors.strip()
    if (profile / "Caches" / "voice-recordings").exists():
        return "leaving the answer page left the recordings folder"
    return ""


def login_span(bin_dir, deployment, scratch):
    """How long a login takes from the start, on a profile of its own."""
    began = time.monotonic()
    app, script = drive(bin_dir, deployment, scratch / "login-only", ["login"])
    _, errors = app.communicate(script, timeout=120)
    if app.returncode != 0:
        fail(f"a login alone failed: {errors.strip()}")
    return time.monotonic() - began


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", type=Path)
    parser.add_argument("--rounds", type=int, default=200)
    parser.add_argument("--seed", type=int, default=None)
    arguments = parser.parse_args()
    seed = arguments.seed if arguments.seed is not None else random.randrange(1 << 30)
    chance = random.Random(seed)
    SOUND[0] = sound_server()
    print(f"kill-storm: {arguments.rounds} rounds, seed {seed}, "
          f"{'recording from the sound server' if SOUND[0] else 'no sound server: no microphone'}", flush=True)
    started = time.monotonic()

    def elapsed():
        return time.monotonic() - started

    with tempfile.TemporaryDirectory(prefix="tavro-storm-") as scratch:
        scratch = Path(scratch)
        sandbox, deployment = start_sandbox(arguments.bin_dir, scratch / "sandbox")
        service = json.loads(deployment.read_text())["api_host"].rstrip("/")
        data = scratch / "sandbox"
        pack = todays_pack(data)
        profile = scratch / "profile"
        logged_in = False
        killed = 0
        killed_logging_in = 0
        span = None
        try:
            logging_in = 1.1 * login_span(arguments.bin_dir, deployment, scratch)
            for round_number in range(1, arguments.rounds + 1):
                fill_album(profile)
                before = profile_snapshot(profile, data)
                round_ = Round(round_number, pack, MESSAGE, before["records"])
                lines = journey(round_) if logged_in else ["login"] + journey(round_)
                app, script = drive(arguments.bin_dir, deployment, profile, lines)
                began = time.monotonic()
                # The first round runs whole and sets the span that the later kills fall in; a round that
                # logs in is cut short in its login half of the time.
                until = None
                if span is not None:
                    until = chance.uniform(0.05, logging_in if not logged_in and chance.random() < 0.5 else span)
                try:
                    _, errors = app.communicate(script, timeout=until)
                    if app.returncode != 0:
                        fail(f"round {round_number}: the journey itself failed: {errors.strip()}")
                    span = span or 1.1 * (time.monotonic() - began)
                    whole = check_deleted(profile)
                    if whole:
                        fail(f"round {round_number}: " + "; ".join(whole))
                except subprocess.TimeoutExpired:
                    os.kill(app.pid, signal.SIGKILL)
                    app.communicate()
                    killed += 1
                    killed_logging_in += not logged_in and until <= logging_in

                problems = check_files(profile, service, data, before, round_) + check_secrets(profile, deployment)
                if problems:
                    fail(f"round {round_number}: " + "; ".join(problems))

                # The next start must work. It logs in where the reader was logged out, which leaves them
                # logged in for the next round.
                problem = start_works(arguments.bin_dir, deployment, profile)
                if problem:
                    fail(f"round {round_number}: the app did not start again: {problem}")
                logged_in = True
                if round_number % 10 == 0:
                    print(f"kill-storm: round {round_number}, {killed} killed, {elapsed():.0f} s", flush=True)
                # Now and then a new reader's phone, so that logging in is cut short too: from the second
                # round on, so that even a short storm cuts a login, and then every fifth round.
                if round_number % 5 == 1:
                    shutil.rmtree(profile)
                    logged_in = False
            # Saved again once more without a kill: every lesson of the book is then whole on disk. The
            # lessons are those out when the journey begins: one that comes out while it runs (at six in
            # the morning, say) may come after the book's list was read.
            fill_album(profile)
            out = collection_lessons(scratch / "sandbox")
            before = profile_snapshot(profile, data)
            round_ = Round(arguments.rounds + 1, pack, MESSAGE, before["records"])
            app, script = drive(arguments.bin_dir, deployment, profile,
                                journey(round_) if logged_in else ["login"] + journey(round_))
            _, errors = app.communicate(script, timeout=300)
            if app.returncode != 0:
                fail(f"the last journey failed: {errors.strip()}")
            problems = (check_files(profile, service, data, before, round_) + check_secrets(profile, deployment)
                        + check_deleted(profile))
            # Whole journeys write every one of these, so that their checks have checked something.
            # A voice answer is sent only where a sound server lets the recording hear something.
            written = [("reminder file changes", REMINDER_CHANGES), ("inbox rows", INBOX_ROWS),
                       ("profile changes", PROFILE_CHANGES)] + [("voice answers", VOICE_ANSWERS)] * SOUND[0]
            for name, count in written:
                if count == 0:
                    problems.append(f"no {name} were seen")
            missing = out - complete_lessons(profile)
            if missing:
                problems.append(f"saved again, {COLLECTION} still lacks {', '.join(sorted(missing))}")
            if problems:
                fail("after the storm: " + "; ".join(problems))
            print(f"kill-storm: {arguments.rounds} rounds, {killed} killed midway ({killed_logging_in} while logging "
                  f"in), every start worked; "
                  f"lessons called complete, each whole: {len(CHECKED)}; {COLLECTION} saved again whole; "
                  f"drafts with pictures found whole: {DRAFTS_SEEN}; reminder file changes: {REMINDER_CHANGES}; "
                  f"most inbox rows: {INBOX_ROWS}; profile changes: {PROFILE_CHANGES}; kills with the "
                  f"recommended pack kept before its deletion: {OFFLINE_KEPT_SEEN}; voice answers uploaded, "
                  f"each whole: {VOICE_ANSWERS}; recordings left halfway by a kill: {PARTS_SEEN}; "
                  f"took {elapsed():.0f} s")
        finally:
            os.kill(sandbox.pid, signal.SIGTERM)
            sandbox.wait()


if __name__ == "__main__":
    main()
