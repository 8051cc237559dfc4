// Texts that tell a point in time relative to now. A time that is not valid gives the empty text.
#pragma once

#include <QDateTime>
#include <QString>

// For feeds: "刚刚", "5分钟前", "3小时前", "昨天", "前天", "05-03" or "2016-05-03".
QString perfectDate(const QDateTime &time);
// For the list of one's own notes: "今天", "昨天", "前天", or the day above the year and month.
QString session_noteTime(const QDateTime &time);

// The time for today, the weekday within a week, else "05-03".
QString chatListDate(const QDateTime &time);
// The time for today, else "2017-05-03".
QString chatDate(const QDateTime &time);
// The time within 24 hours, else the day and the time.
QString chatDetailDate(const QDateTime &time);

QString todayDateStringWithMMDD();
// Whether these Unix seconds fall on another month and day than today's.
bool getdayForcreatTime(const QString &seconds);
// Unix seconds as "上午09:30" or "昨天 下午3:05".
QString getTimeForInterval(const QString &seconds);
