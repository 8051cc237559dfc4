// The id under which the push service knows this installation.
#pragma once

#include <QString>

// Empty until the push service has registered the app.
QString pushClientId();
void setPushClientId(const QString &id);
