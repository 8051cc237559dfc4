// The local backend, running on threads of its own, and the controls that tests have over it.
#pragma once

#include "sandbox/core/Message.h"

#include <QJsonArray>
#include <QVariant>

#include <functional>
#include <memory>

namespace sandbox {

class LiveChannel;

// The first reader of the seed data. The code logs in any phone number.
inline constexpr char firstReaderId[] = "1";
inline constexpr char firstReaderPhone[] = "13800000001";
inline constexpr char loginCode[] = "123456";

// A `path` below is "home" for /m/home, "*" for every /m/ path, "/media/*" for all media, "/*" for
// everything. Of two controls of one kind on a path, the later holds.
class Server
{
public:
    struct Options {
        int port = 0;       // 0 takes a free one.
        QString dataFolder; // Empty keeps the data in memory.
        bool keepsRequests = true;
    };

    // Both throw std::runtime_error when the port or the data cannot be used.
    Server();
    explicit Server(const Options &options);
    ~Server();

    int port() const;
    // "http://127.0.0.1:PORT" and the path; the shop is on 127.0.0.2, somebody else's site on 127.0.0.3.
    QString url(const QString &path = {}) const;
    QString shopUrl(const QString &path = {}) const;
    QString foreignUrl(const QString &path = {}) const;
    // deploy/sandbox.json with this server's port.
    QJsonObject deployment() const;
    // The live rooms' comment channel, on a port of its own.
    LiveChannel &liveChannel();
    // What logging in as that reader answers: "user_data", "token" and "is_join".
    QJsonObject loginReply(const QString &readerId = firstReaderId);

    // Answers this in place of the handler, signed or not.
    void answer(const QString &path, const QByteArray &body, int status = 200);
    void answer(const QString &path, const Response &response);
    // Answers this, as it stands, only to a request for the last bytes of the file ("bytes=-N"); others
    // are served.
    void answerResumes(const QString &path, const Response &response);
    // Changes the normal JSON reply. `change` runs on a thread of the server.
    void transform(const QString &path, const std::function<QJsonObject(QJsonObject)> &change);
    // Holds requests back before they are handled, or once so much of the body is sent.
    void stall(const QString &path);
    void stallAfter(const QString &path, qint64 bytes);
    // Ends the stalls that were set for this path, or all of them.
    void release(const QString &path = {});
    // Handles the request, but closes the connection after so much of the body.
    void cut(const QString &path, qint64 bytes = 1);
    // Answers a request for a range with the whole.
    void ignoreRange(const QString &path);
    // Sends the headers at once and then the body one byte at a time, so many milliseconds apart.
    void trickle(const QString &path, int milliseconds);
    // Sends the body at no more than so many bytes a second, a tenth of a second's worth at a time.
    void throttle(const QString &path, qint64 bytesPerSecond);
    // The bytes of trickled bodies sent so far on the path.
    qint64 trickledCount(const QString &path) const;
    // Takes back every control that was set for this path, or all of them.
    void restore(const QString &path = {});

    // The requests that have arrived, oldest first, the stalled ones too.
    QList<Request> requests(const QString &path = "/*") const;
    void forgetRequests();
    int stalledCount() const;

    // One statement with "?" for each value. Every value in a row is a text.
    QJsonArray query(const QString &sql, const QVariantList &values = {});
    void execute(const QString &sql, const QVariantList &values = {});

    // Sets every reader's reminders to six and seven hours from now: the alert of one that falls due
    // comes over whatever the app shows, which a test, a benchmark or a scripted journey on the real
    // clock must not meet. A reader without times gets random ones of the morning and the evening.
    void holdRemindersAway();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace sandbox
