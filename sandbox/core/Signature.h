// The backend's two MD5 schemes: the request signature and the reader's token.
#pragma once

#include "sandbox/core/Message.h"

namespace sandbox {

QString md5(const QString &text);
// What the field "token" must be for these fields, sent to this address.
QString signature(const QString &address, const Fields &fields, const QJsonObject &deployment);
// What a login hands out, and later requests carry in the header X-TR-USER-TOKEN.
QString userToken(const QString &readerId, const QJsonObject &deployment);

} // namespace sandbox
