#!/usr/bin/env python3
"""Kills the app with SIGKILL at random moments of a reader's journey, and checks after each kill that
the next start works and that nothing the app stored is torn.

    tools/scripts/kill-storm.py BIN_DIR [--rounds N] [--seed S]

BIN_DIR holds tavro-drive and tavro-sandbox (build/dev/bin). One sandbox runs for the whole storm, so
that what the app stored keeps meaning something to the backend; one profile lives through every round.
Kills fall anywhere in the journey, and in a round that starts logged out, as often in the login as
after it. After each kill:
  - every property list, JSON file and SQLite database of the profile reads whole, and so does every
    picture of the picture cache;
  - the draft of a note reads whole, and each of its pictures is a whole picture in Caches/caogao;
  - the reminder file holds whole entries of reminder records, and every row of the message inbox reads;
  - every lesson that the AudioList calls complete is on disk, and it and every copy kept while playing
    that its name calls complete (no ".part") is byte for byte what the sandbox serves;
  - the app starts again on the profile and shows the login or the home tab;
  - after the storm, the book that the journey saves is saved again, and every lesson of it is whole;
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

# What a reader does, a command of tavro-drive a line; PACK is today's first lesson. "login" is sent only
# when the profile is logged out.
JOURNEY = [
    "open BookPackController PACK",
    "tap 下载",  # the lesson's download button, by its name whatever it shows
    "sleep 1",
    "swipe up",
    "swipe up",
    "swipe up",
    "swipe up",
    "swipe up",
    "swipe up",
    "tap 签到",
    "sleep 1",
    "back",
    "open BookPackController PACK",
    "sleep 0.5",
    "back",
    # Saves a book for offline listening; a saved one takes the tap as nothing.
    "open BookCollectionController pb203",
    "sleep 0.5",
    "tap #downloadAll",
    "wait 离线完成",
    "back",
    # A new note with a picture of the album, kept by the autosave, then given up. A note left behind by a
    # kill comes back in the next round.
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
    # The reminders are set again, which writes the reminder file; Sunday is turned each time.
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
    # Messages arrive in the inbox, and a list of them is read.
    "phone push MESSAGE",
    "phone push MESSAGE",
    "open NotificationController",
    "sleep 0.5",
    "tap 评论",
    "sleep 0.3",
    "back",
    "back",
]

# Pictures that the journey finds in the album.
ALBUM = {"storm-1.png": (200, 90, 60), "storm-2.png": (60, 120, 200)}

# A comment that leads nowhere when it is opened, with every column of the inbox.
MESSAGE = json.dumps({"is_show_msg": "1", "notify_user_id": "2", "name": "沈知秋", "avatar": "", "sex": "1",
                      "level": "9", "id": "", "content": "写得真好[点个赞]", "right": "读书笔记",
                      "create_time": "2026-12-01 08:00:00", "source": "comment", "type": "", "href": "",
                      "ext": ""}, ensure_ascii=False)

# The book that the journey saves whole.
COLLECTION = "pb203"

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
    sandbox = subprocess.Popen([str(bin_dir / "tavro-sandbox"), "--port", "0", "--data", str(data)],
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


def check_files(profile, service):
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
    return problems


def check_reminders_and_inbox(profile):
    """The reminder file is a list of entries, each a list of reminder records; the inbox's rows all read."""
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
        except (plistlib.InvalidFileException, ValueError) as error:
            problems.append(f"localNotification.plist: {error}")
    inbox = profile / "Documents" / "Message.sqlite"
    if inbox.exists() and inbox.stat().st_size > 0:
        try:
            rows_of(inbox, "select sid, notify_user_id, name, content, source, isread from MessageSystem")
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
        with urllib.request.urlopen(f"{service}/media/{title}", timeout=30) as reply:
            SERVED[title] = reply.read()
    return SERVED[title]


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
    """Empty when the app starts on the profile and shows the login, which it passes, or the home tab."""
    probe, script = drive(bin_dir, deployment, profile, ["login"])
    _, errors = probe.communicate(script, timeout=120)
    if probe.returncode == 0:
        return ""
    if "neither the guide nor the login screen" not in errors:
        return errors.strip()
    # Logged in still: the home tab shows, with the reader's counters.
    probe, script = drive(bin_dir, deployment, profile, ["wait " + HOME_TEXT])
    _, errors = probe.communicate(script, timeout=120)
    return "" if probe.returncode == 0 else errors.strip()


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
    print(f"kill-storm: {arguments.rounds} rounds, seed {seed}")

    with tempfile.TemporaryDirectory(prefix="tavro-storm-") as scratch:
        scratch = Path(scratch)
        sandbox, deployment = start_sandbox(arguments.bin_dir, scratch / "sandbox")
        service = json.loads(deployment.read_text())["api_host"].rstrip("/")
        journey = [line.replace("PACK", todays_pack(scratch / "sandbox")).replace("MESSAGE", MESSAGE)
                   for line in JOURNEY]
        profile = scratch / "profile"
        logged_in = False
        killed = 0
        killed_logging_in = 0
        span = None
        try:
            logging_in = 1.1 * login_span(arguments.bin_dir, deployment, scratch)
            for round_number in range(1, arguments.rounds + 1):
                lines = journey if logged_in else ["login"] + journey
                fill_album(profile)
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
                except subprocess.TimeoutExpired:
                    os.kill(app.pid, signal.SIGKILL)
                    app.communicate()
                    killed += 1
                    killed_logging_in += not logged_in and until <= logging_in

                problems = check_files(profile, service) + check_secrets(profile, deployment)
                if problems:
                    fail(f"round {round_number}: " + "; ".join(problems))

                # The next start must work. It logs in where the reader was logged out, which leaves them
                # logged in for the next round.
                problem = start_works(arguments.bin_dir, deployment, profile)
                if problem:
                    fail(f"round {round_number}: the app did not start again: {problem}")
                logged_in = True
                # Now and then a new reader's phone, so that logging in is cut short too: from the second
                # round on, so that even a short storm cuts a login, and then every fifth round.
                if round_number % 5 == 1:
                    shutil.rmtree(profile)
                    logged_in = False
            # Saved again once more without a kill: every lesson of the book is then whole on disk.
            fill_album(profile)
            app, script = drive(arguments.bin_dir, deployment, profile, journey if logged_in else ["login"] + journey)
            _, errors = app.communicate(script, timeout=300)
            if app.returncode != 0:
                fail(f"the last journey failed: {errors.strip()}")
            problems = check_files(profile, service) + check_secrets(profile, deployment)
            missing = collection_lessons(scratch / "sandbox") - complete_lessons(profile)
            if missing:
                problems.append(f"saved again, {COLLECTION} still lacks {', '.join(sorted(missing))}")
            if problems:
                fail("after the storm: " + "; ".join(problems))
            print(f"kill-storm: {arguments.rounds} rounds, {killed} killed midway ({killed_logging_in} while logging "
                  f"in), every start worked; "
                  f"lessons called complete, each whole: {len(CHECKED)}; {COLLECTION} saved again whole; "
                  f"drafts with pictures found whole: {DRAFTS_SEEN}")
        finally:
            os.kill(sandbox.pid, signal.SIGTERM)
            sandbox.wait()


if __name__ == "__main__":
    main()
