// Where the files that come with the app lie. Small ones are compiled in and read as ":/folder/name".
#pragma once

#include <QCoreApplication>
#include <QDir>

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

} // namespace bundle
