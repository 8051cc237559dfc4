// Sends HTTP requests. Certificates are verified, redirects followed, and no cookies kept.
#pragma once

#include "platform/core/Callback.h"
#include "platform/system/HttpMessage.h"

class HttpExchange;
class NetworkSession;

// The most of a body that is held whole: a reply of send() or a picture. No real one comes near it, so a
// larger one fails (as Error::TooLarge) rather than fill the memory.
inline constexpr qint64 largestHeldBody = 32 * 1024 * 1024;

// Takes a body piece by piece. Only a 2xx answer reaches onHeaders and onData.
struct HttpReceiver {
    Callback<const HttpResponse &> onHeaders;
    Callback<const QByteArray &> onData;
    Callback<const HttpResponse &> onFinished;
};

// A running stream. Cancelling, replacing or destroying it, also inside one of its own
// callbacks, ends the transfer without another callback.
class HttpTransfer
{
public:
    HttpTransfer() = default;
    explicit HttpTransfer(std::weak_ptr<HttpExchange> exchange);
    HttpTransfer(HttpTransfer &&) noexcept = default;
    HttpTransfer &operator=(HttpTransfer &&other) noexcept;
    ~HttpTransfer();

    bool isActive() const;
    void cancel();

private:
    std::weak_ptr<HttpExchange> m_exchange;
};

// No callback runs before the call that starts the request has returned.
class HttpClient : public Owner
{
public:
    HttpClient();
    ~HttpClient() override;

    // The request runs to its end even when the callback's owner goes.
    static void send(const HttpRequest &request, Callback<const HttpResponse &> done);
    [[nodiscard]] static HttpTransfer stream(const HttpRequest &request, HttpReceiver receiver);

    // Until open(), requests wait and the network library is not loaded. The app's start holds them
    // until the window's first paint, which their answers would come after anyway.
    void hold() { m_held = true; }
    void open();

    // The requests of send() that have not ended. Streams may last, so they do not count.
    int pendingCount() const;
    bool isIdle() const { return pendingCount() == 0; }

private:
    std::shared_ptr<HttpExchange> start(const HttpRequest &request, bool streams, HttpReceiver receiver);
    NetworkSession *network(bool streams);
    void forgetEnded();
    void failWithoutNetwork();

    // Apart, so that a request never queues for a connection behind pictures and media.
    std::unique_ptr<NetworkSession> m_requestNetwork;
    std::unique_ptr<NetworkSession> m_streamNetwork;
    std::vector<std::shared_ptr<HttpExchange>> m_exchanges;
    std::vector<std::weak_ptr<HttpExchange>> m_waiting;
    bool m_held = false;
};
