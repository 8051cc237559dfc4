#include "media/MediaTime.h"

#include <cmath>

namespace {

// The leading integer of a text, after blanks and an optional sign; 0 when there is none.
int leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = trimmed.startsWith('-') || trimmed.startsWith('+') ? 1 : 0;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toInt();
}

} // namespace

std::optional<double> lessonSeconds(const QString &length)
{
    const qsizetype colon = length.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    return leadingInteger(length.left(colon)) * 60.0 + leadingInteger(length.mid(colon + 1));
}

QString elapsedText(double seconds)
{
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    return QString("%1:%2").arg(whole / 60, 2, 10, QChar('0')).arg(whole % 60, 2, 10, QChar('0'));
}
