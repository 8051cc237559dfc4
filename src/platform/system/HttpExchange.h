// One request of the HttpClient on its way: its redirects, its time-out and its answer.
#pragma once

#include "platform/core/Clock.h"
#include "platform/system/HttpClient.h"

class NetworkReply;
class NetworkSession;

class HttpExchange : public Owner, public std::enable_shared_from_this<HttpExchange>
{
public:
    enum class Delivery { Whole, Streamed };

    // `onEnded` runs when it finishes or is cancelled, ahead of the receiver's last callback.
    HttpExchange(HttpRequest request, Delivery delivery, HttpReceiver receiver, Callback<> onEnded);
    ~HttpExchange() override;

    // Sends it, unless it has been cancelled; without a network it fails.
    void start(NetworkSession *network);
    void fail(HttpResponse::Error error, const QString &text);
    void cancel();
    bool hasEnded() const { return m_ended; }
    Delivery delivery() const { return m_delivery; }

private:
    void begin();
    void send();
    void restartTimeout();
    void takeUploadProgress();
    void takeHeaders();
    void takeData();
    void takeEnd();
    bool isRedirect() const;
    void followRedirect();
    void finish();
    void dropReply();

    NetworkSession *m_network = nullptr;
    HttpRequest m_request;
    Delivery m_delivery;
    HttpReceiver m_receiver;
    Callback<> m_onEnded;
    std::unique_ptr<NetworkReply> m_reply;
    HttpResponse m_response;
    QByteArray m_chunk; // The last chunk of a stream.
    Timer m_timeout;
    int m_redirects = 0;
    bool m_ended = false;
};
