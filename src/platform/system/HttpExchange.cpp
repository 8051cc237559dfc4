#include "platform/system/HttpExchange.h"

#include "platform/system/Addresses.h"
#include "platform/system/NetworkPlugin.h"
#include "platform/system/Reachability.h"

#include <utility>

namespace {

using Error = HttpResponse::Error;

// The most of a body that the network holds before it is taken; beyond it the sender waits. Without it
// the network's own thread reads a fast body ahead of what it hands over, into memory without end.
constexpr qint64 readBufferSize = 1024 * 1024;

constexpr int mostRedirects = 10;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

NetworkRequest networkRequest(const HttpRequest &request)
{
    NetworkRequest result{
        .method = request.method, .url = request.url, .body = request.body, .readBufferSize = readBufferSize};
    // Offsets into a compressed body would mean nothing.
    if (request.headers.contains("Range"))
        result.headers.append({QByteArray("Accept-Encoding"), QByteArray("identity")});
    if (!request.contentType.isEmpty())
        result.headers.append({QByteArray("Content-Type"), request.contentType});
    for (const auto &[name, value] : request.headers.asKeyValueRange())
        result.headers.append({name, value});
    return result;
}

// Nothing when the redirect would leave https, or carry the body to another origin.
std::optional<HttpRequest> redirected(HttpRequest request, const HttpResponse &response)
{
    const QUrl from = request.url;
    request.url = from.resolved(QUrl::fromEncoded(response.headers.value("location")));
    if (from.scheme() == "https" && request.url.scheme() != "https")
        return std::nullopt;
    if (response.status != 307 && response.status != 308 && request.method != "HEAD") {
        request.method = "GET";
        request.contentType.clear();
        request.body.clear();
    }
    if (addresses::isSameOrigin(from, request.url))
        return request;
    if (!request.body.isEmpty())
        return std::nullopt;
    request.headers.removeIf([](HttpHeaders::iterator header) { return header.key() != "Range"; });
    return request;
}

} // namespace

HttpExchange::HttpExchange(HttpRequest request, Delivery delivery, HttpReceiver receiver, Callback<> onEnded)
    : m_request(std::move(request)), m_delivery(delivery), m_receiver(std::move(receiver)),
      m_onEnded(std::move(onEnded))
{}

HttpExchange::~HttpExchange()
{
    dropReply();
}

void HttpExchange::start(NetworkSession *network)
{
    if (m_ended)
        return;
    m_network = network;
    begin();
}

void HttpExchange::begin()
{
    if (!addresses::isHttp(m_request.url))
        Clock::after(0, {this, [this] { fail(Error::BadAddress, "Not an http(s) address"); }});
    else if (Reachability::isSimulatingNoNetwork())
        Clock::after(0, {this, [this] { fail(Error::NoNetwork, "No network"); }});
    else if (!m_network)
        Clock::after(0, {this, [this] { fail(Error::Transport, "The network library cannot be loaded"); }});
    else
        send();
}

void HttpExchange::fail(Error error, const QString &text)
{
    m_response.error = error;
    m_response.errorText = text;
    finish();
}

void HttpExchange::cancel()
{
    if (std::exchange(m_ended, true))
        return;
    const auto keepAlive = shared_from_this();
    retire();
    dropReply();
    m_onEnded();
}

void HttpExchange::send()
{
    // A receiver may cancel from inside its callback, which drops the client's reference.
    const auto step = [this](void (HttpExchange::*handle)()) {
        return [this, handle] { std::invoke(handle, shared_from_this()); };
    };
    m_reply = m_network->send(networkRequest(m_request), {.headers = step(&HttpExchange::takeHeaders),
                                                          .data = step(&HttpExchange::takeData),
                                                          .uploaded = step(&HttpExchange::takeUploadProgress),
                                                          .finished = step(&HttpExchange::takeEnd)});
    // A redirect keeps the deadline of the first request.
    if (m_delivery == Delivery::Streamed || !m_timeout.isActive())
        restartTimeout();
}

// Only a request body that still goes out keeps a whole reply's deadline away.
void HttpExchange::takeUploadProgress()
{
    if (m_delivery == Delivery::Streamed || m_response.status == 0)
        restartTimeout();
}

void HttpExchange::restartTimeout()
{
    m_timeout.startOnce(m_request.timeout,
                        {this, [this] { fail(Error::TimedOut, "The request timed out"); }});
}

void HttpExchange::takeHeaders()
{
    if (m_response.status != 0)
        return;
    if (m_delivery == Delivery::Streamed)
        restartTimeout();
    m_response.status = m_reply->status();
    for (const auto &[name, value] : m_reply->headers())
        m_response.headers.insert(name.toLower(), value);
    if (m_delivery == Delivery::Whole && m_request.method != "HEAD" &&
        m_response.headers.value("content-length").toLongLong() > largestHeldBody)
        return fail(Error::TooLarge, "The reply is too large");
    if (isSuccess(m_response.status))
        m_receiver.onHeaders(m_response);
}

void HttpExchange::takeData()
{
    if (m_ended || m_reply->bytesAvailable() == 0)
        return;
    // A stream may go on for as long as it keeps sending; a whole reply has its deadline.
    if (m_delivery == Delivery::Streamed)
        restartTimeout();
    if (m_delivery == Delivery::Streamed && isSuccess(m_response.status)) {
        // Into one buffer, used again for each chunk unless a receiver keeps one: a block of this size
        // is a mapping of its own, and a new one for each chunk of a large download was faulted in page
        // by page and handed back each time.
        m_chunk.resize(m_reply->bytesAvailable());
        const qint64 read = m_reply->read(m_chunk.data(), m_chunk.size());
        m_chunk.resize(std::max<qint64>(read, 0));
        if (!m_chunk.isEmpty())
            m_receiver.onData(m_chunk);
        return;
    }
    if (m_response.body.size() + m_reply->bytesAvailable() > largestHeldBody)
        return fail(Error::TooLarge, "The reply is too large");
    m_response.body += m_reply->readAll();
}

void HttpExchange::takeEnd()
{
    takeHeaders();
    takeData();
    if (m_ended)
        return;
    if (isRedirect())
        followRedirect();
    else if (m_response.status != 0 && !isSuccess(m_response.status))
        fail(Error::Status, QString("HTTP status %1").arg(m_response.status));
    else if (const QString error = m_reply->error(); !error.isEmpty())
        fail(Error::Transport, error);
    else
        finish();
}

bool HttpExchange::isRedirect() const
{
    return QList{301, 302, 303, 307, 308}.contains(m_response.status) &&
           m_response.headers.contains("location");
}

void HttpExchange::followRedirect()
{
    const auto next = redirected(m_request, m_response);
    if (!next || ++m_redirects > mostRedirects) {
        fail(Error::BadAddress, "The redirect was refused");
        return;
    }
    dropReply();
    m_request = *next;
    m_response = {};
    begin();
}

void HttpExchange::finish()
{
    if (m_ended)
        return;
    const auto keepAlive = shared_from_this();
    cancel();
    m_receiver.onFinished(m_response);
}

void HttpExchange::dropReply()
{
    m_reply.reset();
}
