/*
 * Serves canned HTTP replies to tests and keeps each parsed request, so that a test can check what
 * a browser asked for and with which headers. A connection gathers its bytes until the head is
 * complete, is answered from the table and is then closed.
 */
#include "LoopbackSite.h"

#include <QTcpSocket>

LoopbackSite::LoopbackSite(const QHostAddress &address)
{
    listen(address);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackSite::origin() const
{
    return QString("http://%1:%2").arg(serverAddress().toString()).arg(serverPort());
}

QList<LoopbackSite::Request> LoopbackSite::requests(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &request : m_requests)
        if (request.path == path)
            found.append(request);
    return found;
}

// Requests without a body, one for each connection.
void LoopbackSite::serve(QTcpSocket *socket)
{
    // A head may come in pieces; the socket's property keeps what has arrived until the blank line
    // shows up.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = head.left(end).split('\n');
    Request request;
    const QList<QByteArray> words = lines.value(0).trimmed().split(' ');
    // "GET /a?b=1 HTTP/1.1" gives "/a", so replies and records leave out the query.
    request.path = words.value(1).split('?').value(0);
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    const Reply reply = m_replies.value(request.path, Reply{"not here", "text/plain", "404 Not Found", {}});
    QByteArray response = "HTTP/1.1 " + reply.status + "\r\nContent-Type: " + reply.type +
                          "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                          "\r\nConnection: close\r\nCache-Control: no-store\r\n";
    for (const auto &[name, value] : reply.headers)
        response += name + ": " + value + "\r\n";
    socket->write(response + "\r\n" + reply.body);
    // Closes only after the pending bytes are written.
    socket->disconnectFromHost();
}
