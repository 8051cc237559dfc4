// The user's pictures: the profile's album folder.
#pragma once

#include "platform/core/Callback.h"

#include <QImage>
#include <QStringList>

// Files are read and written off the main thread.
namespace photoAlbum {

// Adds the picture under a new name and tells whether that worked.
void save(const QImage &picture, Callback<bool> done = {});
// The same, telling the new picture's path (its id in list()), or an empty text when it failed.
void add(const QImage &picture, Callback<const QString &> done);
// The paths of the pictures in and below the album, newest first.
void list(Callback<const QStringList &> done);
// Upright, and scaled down to just cover `size` unless that is empty. Null when it cannot be read.
void load(const QString &path, QSize size, Callback<const QImage &> done);

} // namespace photoAlbum
