// Tests of what the user typed or scanned; each looks at the whole text.
#pragma once

#include <QString>

// A mainland mobile number, without country code or blanks.
bool isPhoneNumber(const QString &text);
bool isAuthcode(const QString &text);
bool isInviteCode(const QString &text);
// The empty text passes.
bool isOnlyNumber(const QString &text);
bool isBarcode(const QString &text);
bool isPassword(const QString &text);
bool isValidateEmail(const QString &text);
bool isqq(const QString &text);
// Digits of any script, not beginning with "0". The empty text passes.
bool isPureNumandCharacters(const QString &text);
