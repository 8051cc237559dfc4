// What goes out in one HTTP exchange and what comes back.
#pragma once

#include "platform/core/Value.h"

#include <QUrl>

using HttpHeaders = QMap<QByteArray, QByteArray>;

struct HttpFilePart {
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray contents;
};

struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    // All but "Range" are dropped at a redirect to another origin.
    HttpHeaders headers;
    QByteArray contentType;
    QByteArray body;
    // The seconds after which the request fails: for a whole reply from its start, however much has come
    // (only a body still being sent puts it off), and for a stream, of silence.
    double timeout = 15;

    // Each field travels as its text().
    static HttpRequest get(const QUrl &url, const Dict &query = {});
    static HttpRequest postForm(const QUrl &url, const Dict &fields);
    static HttpRequest postMultipart(const QUrl &url, const Dict &fields, const QList<HttpFilePart> &files);

    // Asks for the bytes `first` to `last`, both included; to the end without `last`.
    void setRange(qint64 first, std::optional<qint64> last = {});
};

struct HttpResponse {
    enum class Error {
        None,
        BadAddress, // Not http(s), or redirected wrongly or too often.
        NoNetwork,
        TimedOut,
        Transport, // Refused, cut short, or an untrusted certificate.
        Status,    // Answered outside 200 to 299; the status, headers and body are there.
        TooLarge,  // A body larger than is ever held whole.
    };

    Error error = Error::None;
    QString errorText;
    int status = 0;
    HttpHeaders headers; // By lower-case name.
    QByteArray body;

    bool ok() const { return error == Error::None; }
    // In lower case and without parameters, as "application/json".
    QString contentType() const;
    // Where the body begins in the whole resource: 0 unless a range was answered, and nothing for a
    // range whose "Content-Range" does not say where it begins.
    std::optional<qint64> rangeStart() const;
    // The size of the whole resource, also when a range was answered.
    std::optional<qint64> totalSize() const;
};
