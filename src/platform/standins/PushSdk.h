// Stands in for the push service: with the sandbox, its pushes arrive over an open connection.
#pragma once

#include "platform/core/Clock.h"
#include "platform/system/HttpClient.h"

struct PushMessage {
    QByteArray payload;
    QString taskId;
    QString msgId;
    bool offLine = false; // It waited for the app to connect.
    QString appId;
};

enum class PushFeedback {
    OpenedOnline = 90001,
    OpenedOffline = 90002,
    ReceivedOnline = 90101,
    ReceivedOffline = 90102,
};

// In another deployment it starts, but never registers a client.
class PushSdk : public Owner
{
public:
    struct Credentials {
        QString appId;
        QString appKey;
        QString appSecret;
    };
    struct Delegate {
        Callback<const QString &> didRegisterClient;
        Callback<const PushMessage &> didReceivePayload;
    };

    static bool isStarted();
    static void startSdk(const Credentials &credentials, Delegate delegate);
    static void destroy();
    // Connects now if the connection was lost.
    static void resume();

    static void registerDeviceToken(const QString &token);
    static void runBackgroundEnable(bool enable);
    static void handleRemoteNotification(const Value &userInfo);
    static void sendFeedbackMessage(PushFeedback action, const QString &taskId, const QString &msgId);

    // Delivers a payload at once, as if the service had pushed it. False while the service is not started.
    static bool simulateMessage(const QByteArray &payload);

private:
    void connect();
    void listen(const QString &clientId);
    void takeLines(const QByteArray &bytes);
    void retryLater();

    bool m_started = false;
    bool m_registered = false;
    Credentials m_credentials;
    Delegate m_delegate;
    HttpTransfer m_connection;
    QByteArray m_unread;
    Timer m_retry;
};
