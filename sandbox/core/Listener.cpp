/*
 * Serves HTTP through cpp-httplib: a request is turned into a Request and given to the Handler,
 * and the Delivery that comes back is sent with the pace and pause it asks for. bind() comes
 * before start(), which sets the routes and runs the accept loop on a thread of its own.
 * Connections are served on their own threads. Destruction shuts their sockets down first, so that
 * reads and writes in progress fail and the threads can be waited for.
 */
#include "sandbox/core/Listener.h"

#include <QUrl>

#include <future>
#include <httplib.h>
#include <set>
#include <thread>

namespace sandbox {
namespace {

// A pool could be used up by stalled requests.
class ThreadPerTask : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> task) override
    {
        // The destructor of a std::async future waits for its task, so only finished ones are
        // erased here. Otherwise accepting connections would hang on a slow request.
        std::erase_if(m_running, [](const std::future<void> &running) {
            return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        m_running.push_back(std::async(std::launch::async, std::move(task)));
    }

    void shutdown() override { m_running.clear(); }

private:
    std::vector<std::future<void>> m_running;
};

void addFormFields(Request &request, QByteArray form)
{
    // A plus becomes a space before decoding, so "%2B" still gives a plus. "a=1+2&b&=x" gives a =
    // "1 2" and an empty b; the pair without a name is skipped. A repeated name keeps its last
    // value.
    for (const QByteArray &pair : form.replace('+', ' ').split('&')) {
        const qsizetype equals = pair.contains('=') ? pair.indexOf('=') : pair.size();
        if (equals > 0)
            request.fields[QUrl::fromPercentEncoding(pair.left(equals))] =
                QUrl::fromPercentEncoding(pair.mid(equals + 1));
    }
}

Request headOf(const httplib::Request &raw)
{
    Request request{.method = QString::fromStdString(raw.method),
                    .path = QString::fromStdString(raw.path),
                    .address = QString::fromStdString(raw.local_addr)};
    for (const auto &[name, value] : raw.headers)
        request.headers[QString::fromStdString(name).toLower()] = QString::fromStdString(value);
    // Takes everything after the first "?", so a later one stays part of a value.
    addFormFields(request, QString::fromStdString(raw.target).section('?', 1).toUtf8());
    return request;
}

void readParts(Request &request, const httplib::ContentReader &read)
{
    QList<Upload> parts;
    read(
        [&](const httplib::MultipartFormData &part) {
            parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                          QString::fromStdString(part.content_type)});
            return true;
        },
        [&](const char *data, size_t size) {
            // The library announces a part before giving its bytes, so the last part is the one
            // being read.
            parts.last().bytes.append(data, qsizetype(size));
            return true;
        });
    for (const Upload &part : std::as_const(parts)) {
        if (part.fileName.isEmpty())
            request.fields[part.name] = QString::fromUtf8(part.bytes);
        else
            request.files.append(part);
    }
}

// The library's own form reader stops at 8 KB, which a long note exceeds.
void readBody(Request &request, const httplib::ContentReader &read)
{
    read([&](const char *data, size_t size) {
        // The raw bytes stay in `body` even when fields are read from them. Such a field replaces
        // one of the same name from the query.
        request.body.append(data, qsizetype(size));
        return true;
    });
    if (request.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        addFormFields(request, request.body);
}

constexpr size_t stretch = 64 * 1024;
// Ten steps a second, which is why paced() divides the rate by 10.
constexpr std::chrono::milliseconds throttleStep{100};

// How much of the body goes next, after the wait that a trickle or a throttle asks for.
size_t paced(const Delivery &delivery, size_t length)
{
    if (delivery.trickleMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delivery.trickleMs));
        return 1;
    }
    // 50000 bytes a second gives 5000 after each wait. The least is 1, as a rate below 10 would
    // divide to 0 and the body would not move on. A trickle is tested first and wins over a rate.
    if (delivery.bytesPerSecond > 0) {
        std::this_thread::sleep_for(throttleStep);
        return std::min(length, size_t(std::max<qint64>(1, delivery.bytesPerSecond / 10)));
    }
    return length;
}

void deliver(const Delivery &delivery, httplib::Response &raw)
{
    const Response &response = delivery.response;
    raw.status = response.status;
    for (auto header = response.headers.begin(); header != response.headers.end(); ++header)
        raw.set_header(header.key().toStdString(), header.value().toStdString());
    // A generated body is made a stretch at a time into a buffer of the connection's own.
    auto buffer =
        std::make_shared<QByteArray>(response.generated ? qsizetype(stretch) : 0, Qt::Uninitialized);
    // With no length to announce, the body goes out chunked for as long as the client takes it,
    // without pauses or pacing.
    if (response.endless && response.generated)
        return raw.set_chunked_content_provider(
            response.contentType.toStdString(), [delivery, buffer](size_t offset, httplib::DataSink &sink) {
                delivery.response.generated->fill(qint64(offset), buffer->data(), qint64(stretch));
                return sink.write(buffer->constData(), stretch);
            });
    if (response.size() == 0)
        return raw.set_content("", response.contentType.toStdString());
    // The provider runs after this function has returned, so it holds its own copy of the delivery
    // and a share of the buffer.
    raw.set_content_provider(size_t(response.size()), response.contentType.toStdString(),
                             [delivery, buffer](size_t offset, size_t length, httplib::DataSink &sink) {
                                 // With pauseAt 1000, the call at offset 0 is cut to at most 1000
                                 // bytes, so that a later one starts exactly at the pause; uncut,
                                 // it could step over it. Past that point the difference is
                                 // negative and no pause comes. When onPause() gives false, the
                                 // body ends there.
                                 const qint64 untilPause = delivery.pauseAt - qint64(offset);
                                 if (untilPause == 0 && !delivery.onPause())
                                     return false;
                                 if (untilPause > 0)
                                     length = std::min(length, size_t(untilPause));
                                 const Response &sent = delivery.response;
                                 length = paced(delivery, length);
                                 if (delivery.trickleMs > 0 && !sent.generated) {
                                     if (!sink.write(sent.body.constData() + offset, length))
                                         return false;
                                     delivery.onTrickled();
                                     return true;
                                 }
                                 if (!sent.generated)
                                     return sink.write(sent.body.constData() + offset, length);
                                 length = std::min(length, stretch);
                                 sent.generated->fill(qint64(offset), buffer->data(), qint64(length));
                                 return sink.write(buffer->constData(), length);
                             });
}

} // namespace

class Listener::Http : public httplib::Server
{
public:
    Http()
    {
        new_task_queue = [] { return new ThreadPerTask; };
        // Small writes, such as single trickled bytes, go out at once instead of being gathered.
        set_tcp_nodelay(true);
        // The default, SO_REUSEPORT, would let two sandboxes share a port.
        set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
    }

    ~Http() override
    {
        // Marked closed first, so that track() turns away what is still accepted; the shutdown
        // ends the accept loop. The descriptor is closed only after the join, or its number could
        // be reused while the loop still holds it.
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        ::shutdown(listening, SHUT_RDWR);
        dropConnections();
        if (m_thread.joinable())
            m_thread.join();
        ::close(listening);
    }

    void start()
    {
        ::listen(svr_sock_, SOMAXCONN);
        m_thread = std::thread([this] { listen_after_bind(); });
    }

private:
    // One request for each connection, on a socket that is known, so that stopping never has to wait.
    bool process_and_close_socket(socket_t socket) override
    {
        // Seconds that a read or a write may wait.
        constexpr int patience = 600;
        const auto serve = [this](httplib::Stream &stream) {
            bool closed = false;
            // The ranges are cleared so that the library does not cut the body itself. The Range
            // header still reaches the handler.
            return process_request(stream, true, closed, [](httplib::Request &raw) { raw.ranges.clear(); });
        };
        const bool served =
            track(socket) && httplib::detail::process_client_socket(socket, patience, 0, patience, 0, serve);
        // Forgotten before it is closed, or dropConnections() could shut down a new connection
        // that was given the same number.
        const std::scoped_lock lock(m_mutex);
        m_connections.erase(socket);
        ::close(socket);
        return served;
    }

    bool track(socket_t socket)
    {
        const std::scoped_lock lock(m_mutex);
        // Added before the test: either the destructor's change is seen here and the connection is
        // not served, or it comes later and dropConnections() finds the socket in the set.
        m_connections.insert(socket);
        return svr_sock_ != INVALID_SOCKET;
    }

    void dropConnections()
    {
        const std::scoped_lock lock(m_mutex);
        for (const socket_t socket : m_connections)
            ::shutdown(socket, SHUT_RDWR);
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::set<socket_t> m_connections;
};

Listener::Listener() : m_http(std::make_unique<Http>()) {}

// Defined here because deleting Http needs its complete type.
Listener::~Listener() = default;

int Listener::bind(const QString &host, int port)
{
    // The library gives a negative number on failure, which becomes 0 as in the other case.
    if (port == 0)
        return std::max(m_http->bind_to_any_port(host.toStdString()), 0);
    return m_http->bind_to_port(host.toStdString(), port) ? port : 0;
}

void Listener::start(const Handler &handler)
{
    // Both routes hold a copy of the handler, which may be called on several threads at once.
    m_http->Get(".*", [handler](const httplib::Request &raw, httplib::Response &response) {
        deliver(handler(headOf(raw)), response);
    });
    m_http->Post(".*", [handler](const httplib::Request &raw, httplib::Response &response,
                                 const httplib::ContentReader &read) {
        Request request = headOf(raw);
        // A POST with neither header has no body, and reading for one could wait until the client
        // closes.
        if (raw.is_multipart_form_data())
            readParts(request, read);
        else if (raw.has_header("Content-Length") || raw.has_header("Transfer-Encoding"))
            readBody(request, read);
        deliver(handler(request), response);
    });
    m_http->start();
}

} // namespace sandbox
