#include "sandbox/core/Range.h"

#include <QRegularExpression>

namespace sandbox {

Response rangeOf(Response whole, const QString &header)
{
    whole.headers["Accept-Ranges"] = "bytes";
    const auto match = QRegularExpression(R"(^bytes=(\d*)-(\d*)$)").match(header);
    if (!match.hasMatch())
        return whole;

    const qint64 size = whole.size();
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
    if (!whole.generated) {
        whole.body = whole.body.sliced(first, last - first + 1);
        return whole;
    }
    const std::shared_ptr<const Response::Generated> all = whole.generated;
    whole.generated = std::make_shared<const Response::Generated>(Response::Generated{
        .size = last - first + 1, .fill = [all, first](qint64 offset, char *into, qint64 length) {
            all->fill(first + offset, into, length);
        }});
    return whole;
}

} // namespace sandbox
