#!/usr/bin/env python3
"""Prints a time zone, in the POSIX form that TZ takes, in which it is now eleven in the morning.

    export TZ=$(tools/scripts/midday_zone.py)

The scripts that drive the real app on the real clock run in it. A reader's reminders fall between seven
and nine in the morning and between nine and eleven at night, and their alert comes over whatever the app
shows; a journey that runs across one of those minutes finds its next button covered. From eleven the
next one is ten hours away, and so are the day's turns at midnight and at six, when lessons come out.
kill-storm.py imports zone().
"""

import datetime


def zone(hour=11):
    """Whole minutes east of UTC, from twelve hours west to twelve east, that make it about `hour`
    o'clock now."""
    now = datetime.datetime.now(datetime.timezone.utc)
    east = (hour * 60 - (now.hour * 60 + now.minute) + 12 * 60) % (24 * 60) - 12 * 60
    # POSIX counts the offset westward: "TAVRO-5:30" is five and a half hours east of UTC.
    return f"TAVRO{'-' if east >= 0 else '+'}{abs(east) // 60}:{abs(east) % 60:02d}"


if __name__ == "__main__":
    print(zone())
