// What the keychain plugin offers the app. Header-only, so that the plugin links nothing of the app.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <optional>

class KeychainLibrary
{
public:
    virtual ~KeychainLibrary() = default;

    // The secret block of bytes under `service` and `key`, on the thread that asked: empty bytes when
    // nothing is stored, nothing when there is no keychain or it refuses.
    virtual void read(const QString &service, const QString &key,
                      std::function<void(const std::optional<QByteArray> &)> done) = 0;
    // Writes take effect in the order of the calls; `done` tells whether the keychain took it.
    virtual void write(const QString &service, const QString &key, const QByteArray &contents,
                       std::function<void(bool)> done) = 0;
};

#define TAVRO_KEYCHAIN_IID "app.tavro.Keychain/1"
Q_DECLARE_INTERFACE(KeychainLibrary, TAVRO_KEYCHAIN_IID)
