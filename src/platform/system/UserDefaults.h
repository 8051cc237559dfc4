// The user's settings, kept in the profile's defaults.plist.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Value.h"

#include <functional>

// Changes reach the file together, as soon as the running handler has returned.
class UserDefaults : public Owner
{
public:
    UserDefaults();
    ~UserDefaults() override;

    // Null when nothing is stored.
    static Value get(const QString &key);
    static bool has(const QString &key);
    static QStringList keys();
    // A null value removes the key.
    static void set(const QString &key, const Value &value);
    static void remove(const QString &key);
    // Writes pending changes now; for what must survive a crash in the next instant.
    static bool synchronize();

    // Told the key of each change that set() makes, for a test that counts the changes of a setting.
    using Watcher = std::function<void(const QString &key)>;
    static void watch(Watcher watcher);

private:
    bool save();

    QString m_path;
    Dict m_values;
    Dict m_saved; // What the file holds.
    bool m_changed = false;
    Watcher m_watcher;
};
