// Turns the server's date texts into the ones that screens show, in the device's time zone.
#pragma once

#include <QDateTime>
#include <QString>

// "yyyy-MM-dd HH:mm:ss"; not valid when the text has another form.
QDateTime parseServerTime(const QString &time);
QString serverTimeText(const QDateTime &time);
// Seconds since 1970 as text; what is no number counts as 0.
QDateTime parseUnixSeconds(const QString &seconds);
// The short Chinese name of the day, such as "周三".
QString shortWeekday(QDate day);

// From Unix seconds.
QString convertTimeIntervalToMD(const QString &seconds);     // "05.03"
QString convertTimeIntervalToYMD(const QString &seconds);    // "2017.05.03"
QString convertToDate(const QString &seconds);               // "2017.05.03"
QString convertTimeIntervalToYMDHSM(const QString &seconds); // "2017-05-03 06:00:00"
QString convertTimeIntervalToMMdd(const QString &seconds);   // "5月3日"

// From "yyyy-MM-dd". These and the next two give the empty text for a text of another form.
QString convertYMDToTimeInterval(const QString &day);  // The Unix seconds of its midnight.
QString convertTimeToChinaMD(const QString &day);      // "5月3日"
QString getIntervalWithDateString(const QString &day); // "今天", "昨天" or "2017年05月03日"

// "2017-12" gives "2017年12月".
QString convertTimeToYYMM(const QString &month);
// "2017-05-03 06:00:00" gives "2017.05.03".
QString convertToTimeInterval(const QString &time);

// Whether that hour of the day has passed.
bool convertCalendar(const QString &hour);
// Whether that hour of the day is still to come.
bool isEveryDayFirst(const QString &hour);
