// Small operations on plain texts. Lengths count UTF-16 units.
#pragma once

#include <QString>

QString trimWhitespace(const QString &text);
// Whether the text holds an emoji character; tokens in brackets do not count.
bool containsEmoji(const QString &text);

// The first `length` units, or one fewer where the cut would split a surrogate pair.
QString cutToLength(const QString &text, qsizetype length);

// The number that the text begins with, 0 when it begins with none.
qint64 integerValue(const QString &text);
// The hexadecimal digits of a colour text such as "#3DD571" or " 0x3dd571": after the blanks around it,
// one "#" and then one "0x" (in either case) are dropped, and the digits at its start are read.
struct HexDigits {
    quint32 value = 0; // Of the digits read; past eight digits only the last eight count.
    int count = 0;
    bool whole = false; // Nothing but digits came after the marks.
};
HexDigits hexDigitsOfColour(const QString &text);

// A counter kept as text, moved by `change`: "12" and 1 give "13". An empty counter is 0.
QString addToCount(const QString &count, int change);

// What the QR code of the referral unlock says.
QString generateLockCode(const QString &loginId);
