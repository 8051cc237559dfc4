/*
 * Builds the paths of media copies in steps: path() asks folder(), which asks root(), and an empty
 * text stands for a part that was refused.
 */
#include "services/storage/MediaFiles.h"

#include "platform/system/Files.h"

namespace mediaFiles {

QString title(const QString &address)
{
    // Without a slash section() would return the whole address: "a/b.mp3" gives "b.mp3", but
    // "b.mp3" gives nothing.
    return address.contains('/') ? address.section('/', -1) : QString();
}

QString root(MediaCopy copy)
{
    if (copy == MediaCopy::Played)
        return files::cachesPath("readingAudio");
    return files::cachesPath(copy == MediaCopy::Audio ? "downAudio" : "downVideo");
}

QString folder(MediaCopy copy, const QString &pbId)
{
    return files::child(root(copy), pbId).value_or(QString());
}

QString path(MediaCopy copy, const QString &pbId, const QString &title)
{
    const QString parent = folder(copy, pbId);
    return parent.isEmpty() ? QString() : files::child(parent, title).value_or(QString());
}

} // namespace mediaFiles
