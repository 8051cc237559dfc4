#include "sandbox/core/Range.h"

#include <QRegularExpression>

namespace sandbox {

Response rangeOf(Response whole, const QString &header)
{
    whole.headers["Accept-Ranges"] = "bytes";
    const auto match = QRegularExpression(R"(^bytes=(\d*)-(\d*)$)").match(header);
    if (!match.hasMatch())
        return whole;

    const qint64 size = whole.body.size();
    qint64 first = match.captured(1).toLongLong();
    qint64 last = size - 1;
    if (match.captured(1).isEmpty())
        first = std::max<qint64>(size - match.captured(2).toLongLong(), 0);
    else if (!match.captured(2).isEmpty())
        last = std::min(match.captured(2).toLongLong(), last);
    if (first > last)
        return {.status = 416, .headers = {{"Content-Range", QString("bytes */%1").arg(size)}}};

    whole.status = 206;
    whole.headers["Content-Range"] = QString("bytes %1-%2/%3").arg(first).arg(last).arg(size);
    whole.body = whole.body.sliced(first, last - first + 1);
    return whole;
}

} // namespace sandbox
