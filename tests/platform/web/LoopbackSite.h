// A small web site on a loopback address that answers from a table and remembers what it was asked.
#pragma once

#include <QHostAddress>
#include <QMap>
#include <QTcpServer>

class LoopbackSite : public QTcpServer
{
public:
    struct Reply {
        QByteArray body;
        QByteArray type = "text/html; charset=utf-8";
        QByteArray status = "200 OK";
        QList<std::pair<QByteArray, QByteArray>> headers;
    };
    struct Request {
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // Names in lower case.
    };

    // On a free port of that address.
    explicit LoopbackSite(const QHostAddress &address);

    QString origin() const;
    QString url(const QString &path) const { return origin() + path; }

    void answer(const QByteArray &path, const Reply &reply) { m_replies.insert(path, reply); }
    QList<Request> requests(const QByteArray &path) const;

private:
    void serve(QTcpSocket *socket);

    QMap<QByteArray, Reply> m_replies;
    QList<Request> m_requests;
};
