/*
 * Decides whether a pack's video plays from disk or from its address: the copy counts only if its
 * database row, its path and the file itself agree.
 */
#include "media/video/VideoDownloads.h"

#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <QFileInfo>

bool isVideoDownloaded(const QString &title, const QString &pbId)
{
    const auto row = DBManager::shareInstance().selectAudioWithTitle(title);
    if (!row || !row->isDown)
        return false;
    const QString path = mediaFiles::path(MediaCopy::Video, pbId, title);
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // Without a recorded length, any non-empty file passes; with 1000 recorded, a file of 999
    // bytes does not.
    return file.isFile() && file.size() > 0 && (row->totalLength <= 0 || file.size() == row->totalLength);
}

QUrl videoSource(const BookBagModel &pack)
{
    const QString title = mediaFiles::title(pack.oss_video);
    if (!title.isEmpty() && isVideoDownloaded(title, pack.pb_id))
        return QUrl::fromLocalFile(mediaFiles::path(MediaCopy::Video, pack.pb_id, title));
    return QUrl(pack.oss_video);
}
