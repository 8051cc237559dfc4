// Keeps to one running app for each profile: a later start hands its wish to the first and exits.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Profile.h"

#include <QUrl>

#include <memory>
#include <vector>

class QSocketNotifier;

// What a start asks for besides the window: `--shortcut TYPE`, or a URL.
struct LaunchRequest {
    QString shortcut;
    QUrl url;

    // Tells the listeners of AppLifecycle.
    void announce() const;
};

// Made in main() after the QApplication and Profile::prepare(), and before the Environment:
//
//     SingleInstance instance(profile);
//     if (!instance.isFirst())
//         return instance.handOver(request) ? 0 : 1;
//     ... make the environment and start the app ...
//     instance.listen({app(), [](const LaunchRequest &later) { later.announce(); }});
//     request.announce();
class SingleInstance
{
public:
    // The claim on the profile lasts as long as this object and ends with the process, however that ends.
    explicit SingleInstance(const Profile &profile);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool isFirst() const { return m_first; }
    // Waits until the first has taken the request; false when it does not within ten seconds.
    bool handOver(const LaunchRequest &request) const;
    // A later start also raises the app.
    void listen(Callback<const LaunchRequest &> onLaterStart);

private:
    struct Connection;

    void acceptConnections();
    void takeRequest(Connection &connection);
    void drop(const Connection &connection);

    int m_lockedFolder = -1;
    QString m_socketName;
    bool m_first = false;
    Callback<const LaunchRequest &> m_onLaterStart;
    int m_listening = -1;
    std::unique_ptr<QSocketNotifier> m_accepting;
    std::vector<std::unique_ptr<Connection>> m_connections;
};
