// Whole-file reading and writing that never leaves half a file, and names that cannot leave their folder.
#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

// Everything but documentsPath() and cachesPath() may be used on any thread.
namespace files {

enum class Access { Usual, OwnerOnly };

// For names that the app chose itself; an outside id goes through child().
QString documentsPath(const QString &name);
QString cachesPath(const QString &name);

// An outside id or URL tail as one path component: the text itself, or nothing when it is
// empty, "." or "..", or holds a separator or NUL.
std::optional<QString> pathComponent(const QString &name);
// folder/name for a name that pathComponent() accepts.
std::optional<QString> child(const QString &folder, const QString &name);

// Nothing when the file cannot be read, or holds more than `largest` bytes.
std::optional<QByteArray> read(const QString &path, qint64 largest = std::numeric_limits<qint64>::max());
// Both make the folder, and replace the file at once or not at all.
bool write(const QString &path, const QByteArray &contents, Access access = Access::Usual);
bool copy(const QString &from, const QString &to);

// Renames an unreadable file to "NAME.damaged" (or ".damaged-2", …), so that nothing overwrites it.
bool setAside(const QString &path);
// The bytes of all files in and below a folder.
qint64 folderSize(const QString &folder);

} // namespace files
