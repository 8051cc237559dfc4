/*
 * Connects the push SDK with the backend, the inbox and local notifications. The static operations
 * go through bridge(), and the SDK answers through takeClientId() and takePayload(). A client id
 * is kept and sent to the backend, while a payload is checked, filed, announced to listeners and
 * acknowledged. The ids of the last accepted message stay in user defaults, so reportOpened() can
 * name it even in a later run.
 */
#include "services/bridges/PushServer.h"

#include "platform/core/Environment.h"
#include "platform/standins/PushSdk.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/UserDefaults.h"
#include "services/bridges/PushClientId.h"
#include "services/network/NetWorkTools.h"
#include "services/scheduling/NotificationManage.h"
#include "services/storage/DBManager.h"

#include <QCoreApplication>
#include <QThread>

namespace {

constexpr char deliveryKey[] = "remote_push_info";

PushServer &bridge()
{
    return shared<PushServer>();
}

void saveClient(const QString &clientId)
{
    NetWorkTools::postRequestCode("client/save", {{"cid", clientId}, {"os", "0"}});
}

} // namespace

PushServer::PushServer()
{
    start();
}

void PushServer::start()
{
    // Runs from the constructor and again at each return to the foreground, so a running SDK has
    // to be left alone.
    if (PushSdk::isStarted())
        return;
    const Deployment &deployment = app()->deployment();
    PushSdk::startSdk({deployment.setting("push_app_id"), deployment.setting("push_app_key"),
                       deployment.setting("push_app_secret")},
                      {.didRegisterClient = {this, &PushServer::takeClientId},
                       .didReceivePayload = {this, &PushServer::takePayload}});
}

void PushServer::pushServerPromptAdd(const Owner *owner, std::function<void()> listener)
{
    // Listeners whose owner has gone are dropped here too, so the list does not grow while no
    // message arrives.
    std::erase_if(bridge().m_listeners, [](const Listener &each) { return !each.call; });
    bridge().m_listeners.push_back({owner, Callback<>(owner, std::move(listener))});
}

void PushServer::pushServerPromptDel(const Owner *owner)
{
    // Removes all entries of the owner and compares addresses only, without touching the object.
    std::erase_if(bridge().m_listeners, [owner](const Listener &each) { return each.owner == owner; });
}

void PushServer::setLoginUid()
{
    // Called for its effect alone: the first use constructs the PushServer, which starts the SDK.
    bridge();
    // While there is no id yet nothing is sent; takeClientId() reports it on arrival.
    if (const QString clientId = pushClientId(); !clientId.isEmpty())
        saveClient(clientId);
}

void PushServer::pushServerStop()
{
    bridge();
    // The request has to take the id before the next line clears it.
    NetWorkTools::postRequest("client/del", {{"cid", pushClientId()}});
    setPushClientId({});
    PushSdk::destroy();
}

void PushServer::reportOpened()
{
    bridge();
    const Value delivery = UserDefaults::get(deliveryKey);
    PushSdk::sendFeedbackMessage(delivery["offLine"].flag() ? PushFeedback::OpenedOffline
                                                            : PushFeedback::OpenedOnline,
                                 delivery["taskId"].text(), delivery["msgId"].text());
}

void PushServer::didReceiveRemoteNotification()
{
    bridge();
    // The badge is set from the inbox's count rather than raised by one, so repeated calls do not
    // inflate it.
    LocalNotifications::setBadge(DBManager::shareInstance().allunReadCount());
}

void PushServer::applicationDidEnterBackground()
{
    bridge();
    PushSdk::runBackgroundEnable(true);
}

void PushServer::applicationWillEnterForeground()
{
    bridge().start();
    PushSdk::resume();
}

void PushServer::takeClientId(const QString &clientId)
{
    setPushClientId(clientId);
    saveClient(clientId);
    if (!m_deviceToken.isEmpty())
        PushSdk::registerDeviceToken(m_deviceToken);
}

void PushServer::takePayload(const PushMessage &message)
{
    // The inbox, the listeners and the settings belong to the main thread.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // The lambda holds its own copy of the message, because the reference may be gone when the
        // main thread gets to the queued call. The Callback ties the call to this object's life.
        const Callback<> later{this, [this, message] { takePayload(message); }};
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [later] { later(); }, Qt::QueuedConnection);
        return;
    }
    // Anybody who knows the address of the service could push under another app's name.
    if (message.appId != app()->deployment().setting("push_app_id") || message.payload.isEmpty())
        return;
    // Text that is not JSON becomes an empty value and is dropped below, before anything is filed
    // or acknowledged.
    const Value payload = Value::fromJson(message.payload).value_or(Value());
    if (!payload.isDict() || payload.isEmpty())
        return;

    // The message is filed first, so a listener that looks into the inbox finds it.
    if (payload["is_show_msg"].text() == "1") {
        DBManager::shareInstance().insertSystemContentWithDic(payload);
        tellListeners();
    }
    // Independent of the inbox flag: a payload may ask for either, both or neither, but a
    // notification appears only in the background.
    if (shared<AppLifecycle>().isInBackground() && payload["is_show_notify"].text() == "1")
        NotificationManage::shareNotificationManage().remindAfterTenMinuteWithDictionary(payload, 1.0);
    PushSdk::sendFeedbackMessage(message.offLine ? PushFeedback::ReceivedOffline
                                                 : PushFeedback::ReceivedOnline,
                                 message.taskId, message.msgId);
    // Replaces the previous entry, so only the latest message can be reported as opened.
    UserDefaults::set(
        deliveryKey,
        Dict{{"taskId", message.taskId}, {"msgId", message.msgId}, {"offLine", message.offLine}});
    UserDefaults::synchronize();
}

void PushServer::tellListeners()
{
    std::erase_if(m_listeners, [](const Listener &each) { return !each.call; });
    // A listener may add or remove listeners while it is told, which would invalidate iterators of
    // m_listeners. One removed during the round can still be called from this copy.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener &listener : listeners)
        listener.call();
}
