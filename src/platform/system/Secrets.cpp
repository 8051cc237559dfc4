/*
 * Keeps secrets in memory and mirrors them to a keychain, with a property list as the fallback.
 * The file is read first, then the keychain's answer is merged under it, and waiting callers are
 * released by that answer or by a timer, whichever comes first. Each change goes through save(),
 * which picks the file, the keychain or both.
 */
#include "platform/system/Secrets.h"

#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/desktop/DesktopKeychain.h"
#include "platform/system/PropertyList.h"

#include <QFile>

#include <utility>

// The file exists only while it is newer than the keychain, so its entries win. A removed secret
// stays as an empty text, which keeps an older keychain entry from coming back.

namespace {
constexpr double keychainPatience = 2;
}

Secrets::Secrets() : Secrets(app()->profile().usesKeychain ? std::make_unique<DesktopKeychain>() : nullptr) {}

Secrets::Secrets(std::unique_ptr<Keychain> keychain)
    : m_path(app()->profile().secretsFile()), m_keychain(std::move(keychain)), m_ready(!m_keychain),
      m_secrets(propertyList::readDict(m_path))
{
    if (!m_keychain)
        return;
    Clock::after(keychainPatience, {this, &Secrets::becomeReady});
    m_keychain->read({this, &Secrets::takeKeychainAnswer});
}

Secrets::~Secrets()
{
    // The answer to a keychain write still under way would be lost with this object, so the file
    // takes the secrets.
    if (m_writing)
        saveToFile();
}

void Secrets::whenReady(Callback<> ready)
{
    Secrets &self = shared<Secrets>();
    if (self.m_ready)
        ready();
    else
        self.m_waiting.add(std::move(ready));
}

QString Secrets::get(const QString &key)
{
    return shared<Secrets>().m_secrets.value(key).text();
}

void Secrets::set(const QString &key, const QString &secret)
{
    Secrets &self = shared<Secrets>();
    if (self.m_secrets.value(key) == Value(secret))
        return;
    self.m_secrets.insert(key, secret);
    self.save();
}

void Secrets::takeKeychainAnswer(const std::optional<QByteArray> &stored)
{
    if (stored) {
        m_keychainAnswered = true;
        // Keychain {a: 1, b: 2} and file {a: ""} merge to {a: "", b: 2}.
        const Dict newer = std::exchange(m_secrets, Value::fromJson(*stored).value_or(Value()).dict());
        m_secrets.insert(newer);
        if (!newer.isEmpty())
            save();
    }
    becomeReady();
}

void Secrets::becomeReady()
{
    m_ready = true;
    // Runs a second time when the keychain answers after the timer; the list is empty by then, so
    // no waiter is called twice.
    std::exchange(m_waiting, {}).notify();
}

void Secrets::save()
{
    // An existing file must follow each change, since its entries would win over the keychain's at
    // the next start.
    if (!m_keychainAnswered || QFile::exists(m_path))
        saveToFile();
    if (!m_keychainAnswered)
        return;
    const auto finish = [this](bool stored) {
        m_writing = false;
        if (stored)
            QFile::remove(m_path);
        else
            saveToFile();
    };
    m_writing = true;
    // Only the latest write may report: an earlier success would remove the file while newer
    // secrets are still on their way.
    m_write.dropCallbacks();
    m_keychain->write(Value(m_secrets).toJson(), {&m_write, finish});
}

void Secrets::saveToFile()
{
    if (!propertyList::write(m_path, m_secrets, files::Access::OwnerOnly))
        qWarning("Cannot write %s", qPrintable(m_path));
}
