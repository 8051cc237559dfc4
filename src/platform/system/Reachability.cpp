#include "platform/system/Reachability.h"

#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"

#include <QNetworkInformation>

#include <utility>

namespace {

NetworkStatus statusOf(const QNetworkInformation &network)
{
    if (network.reachability() == QNetworkInformation::Reachability::Disconnected)
        return NetworkStatus::None;
    // The desktop does not say which generation a modem is on.
    const bool isCellular = network.transportMedium() == QNetworkInformation::TransportMedium::Cellular;
    return isCellular ? NetworkStatus::Cellular4G : NetworkStatus::WiFi;
}

} // namespace

Reachability::Reachability()
{
    if (addresses::isLoopback(QUrl(app()->deployment().apiHost)) ||
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    const QNetworkInformation *network = QNetworkInformation::instance();
    const auto follow = [this, network] {
        if (!m_simulated)
            change(statusOf(*network));
    };
    QObject::connect(network, &QNetworkInformation::reachabilityChanged, &m_connections, follow);
    QObject::connect(network, &QNetworkInformation::transportMediumChanged, &m_connections, follow);
    follow();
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
    self.m_simulated = true;
    self.change(status);
}

bool Reachability::isSimulatingNoNetwork()
{
    return shared<Reachability>().m_simulated && !isReachable();
}

void Reachability::change(NetworkStatus status)
{
    if (std::exchange(m_status, status) != status)
        m_listeners.notify(status);
}
