/*
 * Sends banners to the desktop without waiting and ties the app's identifiers to the numbers that
 * come back. show() enters an identifier, the reply fills in its number, close() takes the entry
 * out, and takeClick() searches the entries for the number clicked. The badge is a separate signal
 * that expects no reply.
 */
#include "platform/desktop/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

constexpr char service[] = "org.freedesktop.Notifications";
constexpr char path[] = "/org/freedesktop/Notifications";
constexpr int usualDuration = -1;

QDBusPendingCall call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().asyncCall(message);
}

// 0 stands for a banner without a number yet, or for an unknown identifier; there is nothing to
// close by number then.
void closeBanner(uint number)
{
    if (number != 0)
        call("CloseNotification", {number});
}

} // namespace

DesktopNotifier::DesktopNotifier(Callback<const QString &> onClicked) : m_onClicked(std::move(onClicked))
{
    // The signal also carries the action's key; Qt lets a slot take fewer arguments, and the
    // banners here have one action.
    QDBusConnection::sessionBus().connect(service, path, service, "ActionInvoked", this,
                                          SLOT(takeClick(uint)));
}

void DesktopNotifier::show(const QString &identifier, const QString &title, const QString &body)
{
    const QVariantMap hints{{"desktop-entry", "tavro"}, {"sound-name", "message-new-instant"}};
    // The desktop reads markup in a body, and pushed text is plain.
    const QDBusPendingCall shown =
        call("Notify", {"Tavro", 0U, "tavro", title.isEmpty() ? "Tavro" : title, body.toHtmlEscaped(),
                        QStringList{"default", "打开"}, hints, usualDuration});
    // Entered before the reply, so that a missing entry later means that close() came in between.
    m_numbers.insert(identifier, 0);

    auto *watcher = new QDBusPendingCallWatcher(shown, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, identifier] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> number = *watcher;
        if (number.isError())
            return;
        // If close() came first, it took the 0 and sent nothing. When the reply then brings 7,
        // there is no entry, and banner 7 is closed here.
        if (m_numbers.contains(identifier))
            m_numbers.insert(identifier, number);
        else
            closeBanner(number);
    });
}

void DesktopNotifier::close(const QString &identifier)
{
    closeBanner(m_numbers.take(identifier));
}

void DesktopNotifier::setBadge(int count)
{
    QDBusMessage update = QDBusMessage::createSignal("/tavro", "com.canonical.Unity.LauncherEntry", "Update");
    update << "application://tavro.desktop"
           << QVariantMap{{"count", qint64(count)}, {"count-visible", count > 0}};
    QDBusConnection::sessionBus().send(update);
}

void DesktopNotifier::takeClick(uint number)
{
    // The bus reports clicks on other programs' banners too; their numbers match no entry and are
    // passed over.
    if (const QStringList identifiers = m_numbers.keys(number); !identifiers.isEmpty())
        m_onClicked(identifiers.first());
}
