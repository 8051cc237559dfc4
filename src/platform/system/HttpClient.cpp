/*
 * Starts HTTP exchanges and keeps them alive until they end. The client's list owns them, while an
 * HttpTransfer only refers to one weakly and cancels it when destroyed. While the client is held,
 * new exchanges wait for open(); an exchange that ends has forgetEnded() clear it from the list.
 */
#include "platform/system/HttpClient.h"

#include "platform/core/Bundle.h"
#include "platform/core/Environment.h"
#include "platform/system/HttpExchange.h"
#include "platform/system/NetworkPlugin.h"
#include "platform/system/Reachability.h"

#include <utility>

using Delivery = HttpExchange::Delivery;

HttpTransfer::HttpTransfer(std::weak_ptr<HttpExchange> exchange) : m_exchange(std::move(exchange)) {}

HttpTransfer &HttpTransfer::operator=(HttpTransfer &&other) noexcept
{
    cancel();
    // Leaves the other handle empty, so that its destructor does not cancel the exchange taken
    // over here.
    m_exchange = std::move(other.m_exchange);
    return *this;
}

HttpTransfer::~HttpTransfer()
{
    cancel();
}

bool HttpTransfer::isActive() const
{
    const auto exchange = m_exchange.lock();
    return exchange && !exchange->hasEnded();
}

void HttpTransfer::cancel()
{
    // Emptied before cancelling, so a second or nested call does nothing.
    if (const auto exchange = std::exchange(m_exchange, {}).lock())
        exchange->cancel();
}

HttpClient::HttpClient()
{
    Reachability::observe({this, &HttpClient::failWithoutNetwork});
}

HttpClient::~HttpClient()
{
    // Cancelled first: what an exchange's callbacks hold may cancel another one as it goes.
    retire();
    for (const auto &exchange : m_exchanges)
        exchange->cancel();
}

void HttpClient::send(const HttpRequest &request, Callback<const HttpResponse &> done)
{
    shared<HttpClient>().start(request, false, {.onFinished = std::move(done)});
}

HttpTransfer HttpClient::stream(const HttpRequest &request, HttpReceiver receiver)
{
    return HttpTransfer(shared<HttpClient>().start(request, true, std::move(receiver)));
}

int HttpClient::pendingCount() const
{
    // Streams are left out of the count.
    return int(std::ranges::count(m_exchanges, Delivery::Whole, &HttpExchange::delivery));
}

std::shared_ptr<HttpExchange> HttpClient::start(const HttpRequest &request, bool streams,
                                                HttpReceiver receiver)
{
    auto exchange =
        std::make_shared<HttpExchange>(request, streams ? Delivery::Streamed : Delivery::Whole,
                                       std::move(receiver), Callback<>(this, &HttpClient::forgetEnded));
    // Listed before it starts, so that forgetEnded() finds it even if it ends at once.
    m_exchanges.push_back(exchange);
    if (m_held)
        m_waiting.push_back(exchange);
    else
        exchange->start(network(streams));
    return exchange;
}

void HttpClient::open()
{
    if (!std::exchange(m_held, false))
        return;
    // The list is taken out first, so that it is not changed while it is walked. An exchange that
    // no longer exists is skipped.
    for (const auto &waiting : std::exchange(m_waiting, {}))
        if (const auto exchange = waiting.lock())
            exchange->start(network(exchange->delivery() == Delivery::Streamed));
}

NetworkSession *HttpClient::network(bool streams)
{
    // Streams and whole requests each have their own session, made at first use. Without the
    // plugin this stays null, and the next call asks again.
    auto &network = streams ? m_streamNetwork : m_requestNetwork;
    if (!network)
        if (NetworkLibrary *library = bundle::plugin<NetworkLibrary>("network"))
            network = library->session();
    return network.get();
}

void HttpClient::forgetEnded()
{
    std::erase_if(m_exchanges, [](const auto &exchange) { return exchange->hasEnded(); });
}

void HttpClient::failWithoutNetwork()
{
    if (!Reachability::isSimulatingNoNetwork())
        return;
    // Walks a copy: a failing exchange can lead to forgetEnded() or a new request, and both change
    // the list.
    for (const auto &exchange : std::vector(m_exchanges))
        exchange->fail(HttpResponse::Error::NoNetwork, "The network was lost");
}
