// Where the files that come with the app lie. Small ones are compiled in and read as ":/folder/name".
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPluginLoader>

namespace bundle {

// A file that the build made, such as a lookup database.
inline QString sharePath(const QString &name)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/" + name);
}

inline QString pluginPath(const QString &name)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../plugins/tavro-" + name + ".so");
}

// Whether the plugin library NAME is in the process already.
inline bool isPluginLoaded(const QString &name)
{
    return QPluginLoader(pluginPath(name)).isLoaded();
}

// Maps and links the plugin library at PATH, and the libraries that it needs, without making its object,
// so that a later plugin() finds it in place; false when it cannot be loaded, which plugin() will tell.
// Safe on any thread: a large library takes a tenth of a second or more.
inline bool mapPlugin(const QString &path)
{
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    return library.load();
}

// The object of the plugin library NAME, loaded at the first call: the library stays for the rest of the
// process, as an engine inside it cannot be started twice. Null, with a warning, when it cannot be loaded
// or is not an Interface; the answer of the first call stands.
template <class Interface>
Interface *plugin(const QString &name)
{
    static QPluginLoader *loader = nullptr;
    static Interface *loaded = nullptr;
    if (loader)
        return loaded;
    loader = new QPluginLoader(pluginPath(name), QCoreApplication::instance());
    loaded = qobject_cast<Interface *>(loader->instance());
    if (!loaded)
        qWarning("The plugin %s cannot be loaded: %s", qPrintable(name), qPrintable(loader->errorString()));
    return loaded;
}

} // namespace bundle
