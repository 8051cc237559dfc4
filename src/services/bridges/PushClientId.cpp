/*
 * Both functions work on the one PushClient from shared(); nothing here writes the id to storage.
 */
#include "services/bridges/PushClientId.h"

#include "platform/core/Environment.h"

namespace {

struct PushClient {
    QString id;
};

} // namespace

QString pushClientId()
{
    return shared<PushClient>().id;
}

void setPushClientId(const QString &id)
{
    shared<PushClient>().id = id;
}
