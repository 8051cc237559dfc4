// The app's one entry in the desktop's keychain, through a plugin loaded on first use.
#pragma once

#include "platform/system/Keychain.h"

class DesktopKeychain : public Keychain
{
public:
    void read(Callback<const std::optional<QByteArray> &> done) override;
    void write(const QByteArray &contents, Callback<bool> done) override;

    // Whether the keychain's library is in the process.
    static bool isPluginLoaded();
};
