/*
 * Words a time by its distance from Clock::now(). The feed, note and chat list texts count
 * calendar days through daysAgo, so passing midnight changes them, while earlierToday and
 * chatDetailDate count seconds. Nothing is stored and the clock is read on each call, so a text
 * fits the moment it was made and must be made again to stay current.
 */
#include "foundation/dates/RelativeDates.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/text/Format.h"
#include "platform/core/Clock.h"

#include <QLocale>

namespace {

// The three units are in seconds, to match secsTo(); a day is 86400.
constexpr int minute = 60;
constexpr int hour = 60 * minute;
constexpr int day = 24 * hour;

qint64 daysAgo(const QDateTime &time)
{
    // Dates are compared, not hours: 23:50 seen at 00:10 is already one day ago. Future days are
    // negative.
    return time.date().daysTo(Clock::now().date());
}

// Empty for every day but the last three.
QString recentDayName(const QDateTime &time)
{
    // value() gives the empty text for an index outside the list, which covers both older days and
    // negative ones.
    return QStringList{"今天", "昨天", "前天"}.value(daysAgo(time));
}

QString earlierToday(const QDateTime &time)
{
    // Expects a time of today. One slightly ahead of the clock gives negative seconds and reads
    // "刚刚"; 7500 seconds give 7500 / 3600 = 2, "2小时前".
    const qint64 seconds = time.secsTo(Clock::now());
    if (seconds < minute)
        return "刚刚";
    return seconds < hour ? formatText("%d分钟前", seconds / minute) : formatText("%d小时前", seconds / hour);
}

QString clockText(QTime time)
{
    // Afternoon hours lose 12 and their leading zero: 15:05 is "下午3:05" and 12:05 is "下午0:05".
    // Morning hours keep two digits, as in "凌晨05:30".
    if (time.hour() >= 12)
        return formatText("下午%@:%@", time.hour() - 12, time.toString("mm"));
    return formatText(time.hour() < 6 ? "凌晨%@:%@" : "上午%@:%@", time.toString("HH"), time.toString("mm"));
}

} // namespace

QString perfectDate(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    // Has to come before recentDayName, which would answer "今天" for the same day.
    if (daysAgo(time) == 0)
        return earlierToday(time);
    if (QString name = recentDayName(time); !name.isEmpty())
        return name;
    // The calendar year decides, not the distance: on 2 January, 30 December is three days ago and
    // still shows its year.
    return time.toString(time.date().year() == Clock::now().date().year() ? "MM-dd" : "yyyy-MM-dd");
}

QString session_noteTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const QString name = recentDayName(time);
    return name.isEmpty() ? time.toString("dd\nyyyy.MM") : name;
}

QString chatListDate(const QDateTime &time)
{
    // An invalid time counts as 0 days here and formats as the empty text, so it needs no check of
    // its own. Days 1 to 6 give the weekday; from 7 on it would be ambiguous, so the date follows.
    const qint64 days = daysAgo(time);
    if (days <= 0)
        return time.toString("HH:mm");
    return days < 7 ? QLocale(QLocale::Chinese, QLocale::China).toString(time, "dddd")
                    : time.toString("MM-dd");
}

QString chatDate(const QDateTime &time)
{
    return time.toString(daysAgo(time) <= 0 ? "HH:mm" : "yyyy-MM-dd");
}

QString chatDetailDate(const QDateTime &time)
{
    // Measures 86400 seconds, not midnight: at 09:00, yesterday's 10:00 is 82800 seconds old and
    // still shows the time alone.
    return time.toString(time.secsTo(Clock::now()) < day ? "HH:mm" : "yyyy-MM-dd HH:mm");
}

QString todayDateStringWithMMDD()
{
    return Clock::now().toString("MM-dd");
}

bool getdayForcreatTime(const QString &seconds)
{
    return parseUnixSeconds(seconds).toString("MM-dd") != todayDateStringWithMMDD();
}

QString getTimeForInterval(const QString &seconds)
{
    const QString clock = clockText(parseUnixSeconds(seconds).time());
    return getdayForcreatTime(seconds) ? formatText("昨天 %@", clock) : clock;
}
