// The push service's side of the sandbox, for features that send messages of their own.
#pragma once

#include <QJsonObject>

namespace sandbox {

// Hands a push to one client of the push service: {"payload": the message's JSON text}. False when the
// service knows no such client.
bool pushToClient(const QString &clientId, const QJsonObject &push);

} // namespace sandbox
