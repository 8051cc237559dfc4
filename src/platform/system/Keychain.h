// A place outside the profile that keeps one secret block of bytes.
#pragma once

#include "platform/core/Callback.h"

#include <QByteArray>

#include <optional>

class Keychain
{
public:
    virtual ~Keychain() = default;

    // Empty bytes when nothing is stored yet; nothing when there is no keychain or it refuses.
    virtual void read(Callback<const std::optional<QByteArray> &> done) = 0;
    // Writes take effect in the order of the calls.
    virtual void write(const QByteArray &contents, Callback<bool> done) = 0;
};
