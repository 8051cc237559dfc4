/*
 * Reads Unix seconds, server times and day texts and writes them in the dotted, dashed or Chinese
 * forms. The converters parse first, mostly through parseUnixSeconds, parseDay or parseServerTime,
 * and then format the result. A text that does not parse gives an invalid date, which Qt formats
 * as the empty text. Unix seconds differ: a bad text becomes 0, which is a valid time in 1970. The
 * last two functions compare an hour with the clock instead.
 */
#include "foundation/dates/DateTexts.h"

#include "foundation/text/TextTools.h"
#include "platform/core/Clock.h"
#include "platform/core/Value.h"

#include <QLocale>

namespace {

// Also the yardstick for parseServerTime: each letter stands for one character, so a fitting text
// is 20 - 1 = 19 long, without the closing zero.
constexpr char serverTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr char dottedDayFormat[] = "yyyy.MM.dd";
constexpr char chineseDayFormat[] = "M月d日";

QDate parseDay(const QString &day)
{
    // Single M and d take one or two digits, so "2017-5-3" and "2017-05-03" both parse.
    return QDate::fromString(day, "yyyy-M-d");
}

} // namespace

QDateTime parseServerTime(const QString &time)
{
    // Qt's ISO reader is many times faster than its pattern reader, but takes more forms than this one.
    const bool hasForm = time.size() == qsizetype(sizeof serverTimeFormat - 1) && time[10] == ' ';
    // The length test runs before time[10] is read, which keeps short texts from being indexed
    // past their end. The blank there turns away the "T" that the ISO reader would accept.
    return hasForm ? QDateTime::fromString(time, Qt::ISODate) : QDateTime();
}

QString serverTimeText(const QDateTime &time)
{
    return time.toString(serverTimeFormat);
}

QDateTime parseUnixSeconds(const QString &seconds)
{
    return QDateTime::fromSecsSinceEpoch(Value(Value(seconds).number()).integer());
}

QString shortWeekday(QDate day)
{
    // The locale is fixed, so the name stays Chinese on a device set to another language.
    return QLocale(QLocale::Chinese, QLocale::China).toString(day, "ddd");
}

QString convertTimeIntervalToMD(const QString &seconds)
{
    return parseUnixSeconds(seconds).toString("MM.dd");
}

QString convertTimeIntervalToYMD(const QString &seconds)
{
    return parseUnixSeconds(seconds).toString(dottedDayFormat);
}

QString convertToDate(const QString &seconds)
{
    return convertTimeIntervalToYMD(seconds);
}

QString convertTimeIntervalToYMDHSM(const QString &seconds)
{
    // Writes the form that parseServerTime reads, so the result can be parsed again.
    return serverTimeText(parseUnixSeconds(seconds));
}

QString convertTimeIntervalToMMdd(const QString &seconds)
{
    return parseUnixSeconds(seconds).toString(chineseDayFormat);
}

QString convertYMDToTimeInterval(const QString &day)
{
    const QDate date = parseDay(day);
    // startOfDay() gives the first moment that exists on that day, even where a clock change skips
    // midnight.
    return date.isValid() ? QString::number(date.startOfDay().toSecsSinceEpoch()) : QString();
}

QString convertTimeToChinaMD(const QString &day)
{
    return parseDay(day).toString(chineseDayFormat);
}

QString getIntervalWithDateString(const QString &day)
{
    const QDate date = parseDay(day);
    if (!date.isValid())
        return {};
    // Counts calendar days, not 24-hour spans. On 2017-05-03, "2017-5-2" gives 1 and "昨天", while
    // "2017-5-1" gives 2 and the full date. Days to come are negative and so read "今天".
    const qint64 daysAgo = date.daysTo(Clock::now().date());
    if (daysAgo < 1)
        return "今天";
    return daysAgo == 1 ? "昨天" : date.toString("yyyy年MM月dd日");
}

QString convertTimeToYYMM(const QString &month)
{
    // Without a day in the pattern Qt takes the 1st, which makes a valid date of the month alone.
    return QDate::fromString(month, "yyyy-M").toString("yyyy年MM月");
}

QString convertToTimeInterval(const QString &time)
{
    return parseServerTime(time).toString(dottedDayFormat);
}

bool convertCalendar(const QString &hour)
{
    // Strictly less: for "9" this is false at 09:59 and true from 10:00.
    return integerValue(hour) < Clock::now().time().hour();
}

bool isEveryDayFirst(const QString &hour)
{
    // During the named hour itself both this and convertCalendar are false, so one is not the
    // negation of the other.
    return Clock::now().time().hour() < integerValue(hour);
}
