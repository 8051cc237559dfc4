/*
 * Each test hands a pattern to matches(), which accepts a text only if the pattern covers it from
 * end to end. The patterns therefore carry no anchors of their own.
 */
#include "foundation/text/Validators.h"

#include <QRegularExpression>

namespace {

bool matches(const QString &text, const QString &pattern)
{
    // Anchoring also groups the pattern, so alternatives at its top level would still have to span
    // the whole text.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

} // namespace

bool isPhoneNumber(const QString &text)
{
    // Three digits of prefix and eight more make eleven; a prefix outside the list, such as 154,
    // fails.
    return matches(text, "(13[0-9]|15[012356789]|17[0678]|18[0-9]|14[57])[0-9]{8}");
}

bool isAuthcode(const QString &text)
{
    return matches(text, "[0-9]{6}");
}

bool isInviteCode(const QString &text)
{
    return isAuthcode(text);
}

bool isOnlyNumber(const QString &text)
{
    return matches(text, "[0-9]*");
}

bool isBarcode(const QString &text)
{
    return matches(text, "[0-9]{13}");
}

bool isPassword(const QString &text)
{
    return matches(text, "[0-9A-Za-z]{6,16}");
}

bool isValidateEmail(const QString &text)
{
    return matches(text, R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})");
}

bool isqq(const QString &text)
{
    return matches(text, "[1-9][0-9]{4,14}");
}

bool isPureNumandCharacters(const QString &text)
{
    // The lookahead refuses only the ASCII zero, so "10" passes and "01" fails.
    return matches(text, R"((?!0)\p{Nd}*)");
}
