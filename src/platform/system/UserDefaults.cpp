/*
 * Holds the settings in memory and writes them back as one dictionary. set() changes the memory at
 * once and schedules save(), which compares with the last saved copy before it touches the file;
 * synchronize() and the destructor call save() directly.
 */
#include "platform/system/UserDefaults.h"

#include "platform/core/Environment.h"
#include "platform/system/PropertyList.h"

UserDefaults::UserDefaults()
    : m_path(app()->profile().defaultsFile()), m_values(propertyList::readDict(m_path)), m_saved(m_values)
{}

UserDefaults::~UserDefaults()
{
    save();
}

Value UserDefaults::get(const QString &key)
{
    return shared<UserDefaults>().m_values.value(key);
}

bool UserDefaults::has(const QString &key)
{
    return !get(key).isNull();
}

QStringList UserDefaults::keys()
{
    return shared<UserDefaults>().m_values.keys();
}

void UserDefaults::set(const QString &key, const Value &value)
{
    if (get(key) == value)
        return;
    UserDefaults &self = shared<UserDefaults>();
    if (value.isNull())
        self.m_values.remove(key);
    else
        self.m_values.insert(key, value);
    self.m_changed = true;
    // Several changes in one handler may schedule several saves; the first writes them all and the
    // others find m_changed false.
    Clock::after(0, {&self, &UserDefaults::save});
    if (self.m_watcher)
        self.m_watcher(key);
}

void UserDefaults::watch(Watcher watcher)
{
    shared<UserDefaults>().m_watcher = std::move(watcher);
}

void UserDefaults::remove(const QString &key)
{
    set(key, {});
}

bool UserDefaults::synchronize()
{
    return shared<UserDefaults>().save();
}

bool UserDefaults::save()
{
    if (!m_changed)
        return true;
    // A value that was changed and changed back leaves the file as it is.
    m_changed = m_values != m_saved && !propertyList::write(m_path, m_values);
    // Still true only when the values differ and the write failed. The flag then stays set, so the
    // next set(), synchronize() or the destructor tries again.
    if (m_changed)
        qWarning("Cannot write the settings to %s", qPrintable(m_path));
    else
        m_saved = m_values;
    return !m_changed;
}
