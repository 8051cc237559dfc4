/*
 * Turns the link reports of the network library into one shared NetworkStatus and tells listeners
 * when it changes. The constructor subscribes to the reports; they and simulate() both end in
 * change(), which stores the status. Once simulate() has run, later reports are ignored.
 */
#include "platform/system/Reachability.h"

#include "platform/core/Bundle.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/NetworkPlugin.h"

#include <utility>

namespace {

// The desktop does not say which generation a modem is on.
NetworkStatus statusOf(NetworkLibrary::Link link)
{
    switch (link) {
    case NetworkLibrary::Link::None:
        return NetworkStatus::None;
    case NetworkLibrary::Link::Cellular:
        return NetworkStatus::Cellular4G;
    case NetworkLibrary::Link::Other:
        break;
    }
    return NetworkStatus::WiFi;
}

} // namespace

Reachability::Reachability()
{
    // With no link followed, the status stays at its initial WiFi.
    if (addresses::isLoopback(QUrl(app()->deployment().apiHost)))
        return;
    NetworkLibrary *library = bundle::plugin<NetworkLibrary>("network");
    if (!library)
        return;
    const Callback<NetworkLibrary::Link> follow(&m_owner, [this](NetworkLibrary::Link link) {
        if (!m_simulated)
            change(statusOf(link));
    });
    library->followLink([follow](NetworkLibrary::Link link) { follow(link); });
}

NetworkStatus Reachability::status()
{
    return shared<Reachability>().m_status;
}

void Reachability::observe(Callback<NetworkStatus> listener)
{
    shared<Reachability>().m_listeners.add(std::move(listener));
}

void Reachability::simulate(NetworkStatus status)
{
    Reachability &self = shared<Reachability>();
    // Nothing resets this flag, so even a simulated WiFi keeps the desktop's reports out.
    self.m_simulated = true;
    self.change(status);
}

bool Reachability::isSimulatingNoNetwork()
{
    return shared<Reachability>().m_simulated && !isReachable();
}

void Reachability::change(NetworkStatus status)
{
    // The status is stored before listeners run, so status() agrees with what they are told; a
    // repeated status notifies nobody.
    if (std::exchange(m_status, status) != status)
        m_listeners.notify(status);
}
