// The hosts and keys that the app runs against, read from one JSON file.
#pragma once

#include "platform/core/Value.h"

#include <QStringList>

struct Deployment {
    QString apiHost; // Scheme, host and port, without a trailing slash.
    QString signingSalt;
    QString loginSuffix;
    QString appVersion;
    bool sandbox = false;
    QStringList ownDomains;
    QStringList shopDomains;
    Value settings; // The whole file.

    // One of the other hosts and keys; empty when the deployment has none.
    QString setting(const QString &key) const { return settings[key].text(); }

    // Nothing, and one line in `problem`, when the deployment cannot be used.
    static std::optional<Deployment> fromFile(const QString &path, QString &problem);
    static std::optional<Deployment> fromValue(const Value &settings, QString &problem);
};
