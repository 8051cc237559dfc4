/*
 * Reads and writes one fixed entry through the keychain plugin, and answers in its place when
 * there is none. Both methods ask library() anew at each call and hold no state between calls.
 */
#include "platform/desktop/DesktopKeychain.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/KeychainPlugin.h"

namespace {

constexpr char service[] = "Tavro";
constexpr char key[] = "secrets";

KeychainLibrary *library()
{
    return bundle::plugin<KeychainLibrary>("keychain");
}

} // namespace

// Without its plugin there is no keychain: the answer comes on a later turn, as the keychain's would.
void DesktopKeychain::read(Callback<const std::optional<QByteArray> &> done)
{
    if (KeychainLibrary *keychain = library())
        keychain->read(service, key, [done](const std::optional<QByteArray> &stored) { done(stored); });
    else
        Clock::after(0, {app(), [done] { done(std::nullopt); }});
}

void DesktopKeychain::write(const QByteArray &contents, Callback<bool> done)
{
    // Without the plugin nothing is stored, and the caller learns it from false.
    if (KeychainLibrary *keychain = library())
        keychain->write(service, key, contents, [done](bool written) { done(written); });
    else
        Clock::after(0, {app(), [done] { done(false); }});
}

bool DesktopKeychain::isPluginLoaded()
{
    // Does not go through library(), so that asking does not load the plugin.
    return bundle::isPluginLoaded("keychain");
}
