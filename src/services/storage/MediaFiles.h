// Where played and downloaded lessons lie on disk.
#pragma once

#include "services/storage/AudioRow.h"

namespace mediaFiles {

// The collection id under which single packs are downloaded.
inline constexpr char singlePacks[] = "0";

// The text after the address's last "/"; empty when it has none.
QString title(const QString &address);

// The folder that holds all copies of one kind.
QString root(MediaCopy copy);
// These two are empty when the id or the title cannot be part of a path. They create nothing.
QString folder(MediaCopy copy, const QString &pbId);
QString path(MediaCopy copy, const QString &pbId, const QString &title);

} // namespace mediaFiles
