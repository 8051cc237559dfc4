// The readers: their records as replies carry them.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// The "user_data" of a reader; empty when there is none.
QJsonObject userData(Call &call, const QString &readerId);
// The rows, each with the reader whom its `idKey` names under `key`.
QJsonArray withUserData(Call &call, const QJsonArray &rows, const QString &idKey = "user_id",
                        const QString &key = "user_data");
// What a login and a refresh of one's own record answer.
QJsonObject loginReply(Call &call, const QString &readerId);

} // namespace sandbox
