/*
 * Builds the requests that go out and reads sizes, ranges and types from the headers that come
 * back. Form fields and query parameters go through the same percent-encoding, while multipart
 * bodies carry the raw bytes between boundaries. The response methods look headers up by
 * lower-case name and return nothing when a header does not state a usable number.
 */
#include "platform/system/HttpMessage.h"

#include <QUuid>

namespace {

// A space becomes %20 rather than '+': the field q with "a b&c" gives q=a%20b%26c.
QByteArray formEncoded(const Dict &fields)
{
    QByteArrayList pairs;
    for (const auto &[name, value] : fields.asKeyValueRange())
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value.text()));
    return pairs.join('&');
}

// A bare quote or line break in a file name would end the value or the header line early.
QByteArray quoted(const QString &name)
{
    return '"' + name.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A") + '"';
}

// Nothing for an empty text, a negative number or the "*" that stands for an unknown size.
std::optional<qint64> sizeIn(const QByteArray &text)
{
    bool isNumber = false;
    const qint64 size = text.toLongLong(&isNumber);
    return isNumber && size >= 0 ? std::optional(size) : std::nullopt;
}

constexpr int partialContent = 206;

} // namespace

HttpRequest HttpRequest::get(const QUrl &url, const Dict &query)
{
    HttpRequest request{.url = url};
    if (!query.isEmpty()) {
        // The query already in the address stays in front and fully encoded: "?a=1" with the field
        // b=2 gives "a=1&b=2". A name in both is sent twice.
        const QString earlier = url.hasQuery() ? url.query(QUrl::FullyEncoded) + '&' : QString();
        request.url.setQuery(earlier + formEncoded(query));
    }
    return request;
}

HttpRequest HttpRequest::postForm(const QUrl &url, const Dict &fields)
{
    return {.url = url,
            .method = "POST",
            .contentType = "application/x-www-form-urlencoded",
            .body = formEncoded(fields)};
}

HttpRequest HttpRequest::postMultipart(const QUrl &url, const Dict &fields, const QList<HttpFilePart> &files)
{
    // Random, so that no file's contents can be expected to contain it.
    const QByteArray boundary = "Boundary" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    const auto addPart = [&](const QString &name, const QByteArray &moreHeaders, const QByteArray &contents) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(name) + moreHeaders;
        body += "\r\n\r\n" + contents + "\r\n";
    };
    for (const auto &[name, value] : fields.asKeyValueRange())
        addPart(name, {}, value.text().toUtf8());
    for (const HttpFilePart &file : files)
        addPart(file.name, "; filename=" + quoted(file.fileName) + "\r\nContent-Type: " + file.contentType,
                file.contents);
    body += "--" + boundary + "--\r\n";
    return {.url = url,
            .method = "POST",
            .contentType = "multipart/form-data; boundary=" + boundary,
            .body = body};
}

void HttpRequest::setRange(qint64 first, std::optional<qint64> last)
{
    // setRange(500, 999) asks for "bytes=500-999", which is 500 bytes. The key is case-sensitive,
    // and HttpExchange looks for exactly "Range".
    headers["Range"] = "bytes=" + QByteArray::number(first) + '-' + (last ? QByteArray::number(*last) : "");
}

QString HttpResponse::contentType() const
{
    return QString::fromLatin1(headers.value("content-type")).section(';', 0, 0).trimmed().toLower();
}

// A range is answered with "Content-Range: bytes FIRST-LAST/TOTAL".
std::optional<qint64> HttpResponse::rangeStart() const
{
    if (status != partialContent)
        return 0;
    const QByteArray range = headers.value("content-range").trimmed();
    if (!range.startsWith("bytes ") || !range.contains('-'))
        return std::nullopt;
    // "bytes 500-999/2000" gives 500.
    return sizeIn(range.mid(6).split('-').first().trimmed());
}

std::optional<qint64> HttpResponse::totalSize() const
{
    if (status == partialContent || headers.contains("content-range"))
        return sizeIn(headers.value("content-range").split('/').last());
    return sizeIn(headers.value("content-length"));
}
