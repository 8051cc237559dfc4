// An HTTP request as it arrived, and the response to it.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace sandbox {

using Fields = QMap<QString, QString>;

struct Upload {
    QString name;
    QString fileName;
    QString contentType;
    QByteArray bytes;
};

struct Request {
    QString method;
    QString path;          // As "/m/home", without the query.
    QString address;       // The loopback address that it reached, as "127.0.0.1".
    Fields fields;         // Of the query, the form or the multipart body.
    Fields headers;        // Names in lower case.
    QList<Upload> files;   // In the order sent.
    QByteArray body;       // Empty for a multipart request.
    bool isSigned = false; // Its "token" is the right signature.

    QString field(const QString &name) const { return fields.value(name); }
    QString header(const QString &name) const { return headers.value(name.toLower()); }
    // What follows the last slash of the path.
    QString tail() const { return path.section('/', -1); }
};

// In a JSON or text body, "{host}", "{shop}" and "{foreign}" become the sandbox's three addresses, so
// that stored data does not depend on the port.
struct Response {
    // A body made as it is sent, for one too large to hold: `size` bytes, each stretch written by `fill`
    // on the connection's thread.
    struct Generated {
        qint64 size = 0;
        std::function<void(qint64 offset, char *into, qint64 length)> fill;
    };

    QByteArray body;
    int status = 200;
    QString contentType = "application/json";
    Fields headers;
    std::shared_ptr<const Generated> generated; // In place of the body when set.
    // A generated body sent in chunks with no length, on and on until the client stops reading.
    bool endless = false;

    qint64 size() const { return generated ? generated->size : body.size(); }

    static Response json(const QJsonObject &object);
    static Response html(const QString &page);
    static Response notFound();
};

// "home" stands for "/m/home"; a leading slash gives the whole path; a final "*" matches any rest.
bool pathMatches(const QString &pattern, const QString &path);

} // namespace sandbox
