/*
 * Works out where a profile's folders lie, either under one given folder or in the desktop's
 * standard places, and makes them on disk only in prepare().
 */
#include "platform/core/Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

Profile Profile::inFolder(const QString &folder)
{
    // Made absolute, so that a later change of the working directory does not move the profile.
    const QString root = QDir(folder).absolutePath();
    return {
        .root = root, .documents = root + "/Documents", .caches = root + "/Caches", .album = root + "/Album"};
}

Profile Profile::standard()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tavro";
    return {.root = root,
            .documents = root + "/Documents",
            .caches = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/tavro",
            .album = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            .usesKeychain = true};
}

bool Profile::prepare(QString &problem) const
{
    // mkpath() also succeeds for a folder that exists already, which may be read-only, hence the
    // second check.
    for (const QString &folder : {root, documents, caches}) {
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            problem = "cannot write to the profile folder " + folder;
            return false;
        }
    }
    // The app works without an album: saving a picture reports its own failure.
    QDir().mkpath(album);
    return true;
}
