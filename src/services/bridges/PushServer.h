// The bridge to the push service: reports the client id to the backend and puts pushed messages in the inbox.
#pragma once

#include "platform/core/Callback.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

struct PushMessage;

// The first call of any of its operations starts the push service.
class PushServer : public Owner
{
public:
    PushServer();

    // The listener is told on the main thread after each pushed message that is meant for the inbox,
    // until its owner goes or pushServerPromptDel() names the owner.
    static void pushServerPromptAdd(const Owner *owner, std::function<void()> listener);
    static void pushServerPromptDel(const Owner *owner);

    // Reports the client id, once there is one, for whoever is logged in.
    static void setLoginUid();
    static void pushServerStop();
    // Tells the push service that the user has opened the last message.
    static void reportOpened();

    static void didReceiveRemoteNotification();
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();

private:
    void start();
    void takeClientId(const QString &clientId);
    void takePayload(const PushMessage &message);
    void tellListeners();

    struct Listener {
        const Owner *owner;
        Callback<> call;
    };

    QString m_deviceToken;
    std::vector<Listener> m_listeners;
};
