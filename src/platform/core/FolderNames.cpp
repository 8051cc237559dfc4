/*
 * Lists a folder's files in one pass and sorts the matches.
 */
#include "platform/core/FolderNames.h"

#include <QDirIterator>

#include <algorithm>

QStringList fileNamesIn(const QString &folder, QStringView prefix, QStringView suffix)
{
    QStringList names;
    QDirIterator entries(folder, QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        // The size check keeps the two from overlapping: "abc" does not match "ab" with "bc".
        if (name.size() >= prefix.size() + suffix.size() && name.startsWith(prefix) && name.endsWith(suffix))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
