// The kind of network that the device is on.
#pragma once

#include "platform/core/Listeners.h"

#include <optional>

enum class NetworkStatus { None = 0, WiFi = 1, Cellular2G = 2, Cellular3G = 3, Cellular4G = 4 };

// Wi-Fi where the desktop cannot tell, and always for a deployment on this computer.
class Reachability
{
public:
    Reachability();

    static NetworkStatus status();
    static bool isReachable() { return status() != NetworkStatus::None; }
    static bool isCellular() { return status() >= NetworkStatus::Cellular2G; }
    // Told of each change, with the new status.
    static void observe(Callback<NetworkStatus> listener);

    // Replaces what the desktop says from here on. Under None every request fails.
    static void simulate(NetworkStatus status);
    static bool isSimulatingNoNetwork();

private:
    void change(NetworkStatus status);

    NetworkStatus m_status = NetworkStatus::WiFi;
    bool m_simulated = false;
    Listeners<NetworkStatus> m_listeners;
    Owner m_owner;
};
