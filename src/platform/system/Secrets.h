// Tokens: in the desktop's keychain where one answers, else in the owner-only secrets.plist.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/core/Value.h"

class Keychain;

// Reads come from memory and never wait.
class Secrets : public Owner
{
public:
    Secrets();
    // With another keychain than the profile's, or with none.
    explicit Secrets(std::unique_ptr<Keychain> keychain);
    ~Secrets() override;

    // Start-up sends its first request from here. Runs at once without a keychain, else when the
    // keychain has answered or has kept silent for two seconds.
    static void whenReady(Callback<> ready);

    static QString get(const QString &key);
    // The empty text removes the key.
    static void set(const QString &key, const QString &secret);

private:
    void takeKeychainAnswer(const std::optional<QByteArray> &stored);
    void becomeReady();
    void save();
    void saveToFile();

    QString m_path;
    std::unique_ptr<Keychain> m_keychain;
    bool m_keychainAnswered = false;
    bool m_ready = false;
    bool m_writing = false;
    Dict m_secrets;
    Owner m_write;
    Listeners<> m_waiting;
};
