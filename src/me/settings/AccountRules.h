// What the account settings decide: the binding rows, the cache size's text, the host dialog's checks and
// the end of a session on the device.
#pragma once

#include "platform/core/Value.h"
#include "platform/standins/SocialManager.h"

namespace account {

struct Binding {
    QString pic;
    QString title;
    QString key; // In the stored bindings and the request's "type".
    SocialPlatform platform;
    bool canUnbind;
};

// Weibo, QQ and WeChat, in the rows' order.
const QList<Binding> &bindings();
// Only "1" is bound; a missing key or any other value is not.
bool isBound(const Value &stored, const QString &key);

// "%.2fM" of the megabytes, or "0M" for nothing.
QString cacheSizeText(qint64 bytes);

// A host for the developer dialog: an absolute http(s) address with a host and nothing after it.
bool acceptsHost(const QString &host);
// Whether the code is the one whose salted digest the deployment carries; never with none there.
bool isDeveloperCode(const QString &code);

// Forgets everything of the reader on the device but the downloads, the inbox, the purchase records and
// the unsent note, and tells the shell to show the login.
void logOutOfDevice();

} // namespace account
