/*
 * Converts lesson lengths and countdowns, and tells from the download records whether a pack is
 * complete on the device and whose copy it is.
 */
#include "media/screens/PlayerTexts.h"

#include "media/MediaTime.h"
#include "media/downloads/AVRequestTask.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

double packSeconds(const QString &mediaTime)
{
    if (mediaTime.count(':') != 1)
        return 0;
    return lessonSeconds(mediaTime).value_or(0);
}

QString countdownText(qint64 seconds)
{
    // Minutes do not roll over into hours: 3605 seconds read 60:05.
    return QString("倒计时%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

bool hasCompleteCopy(const BookBagModel &pack)
{
    const QString title = mediaFiles::title(pack.media);
    return !title.isEmpty() && isCompleteDownload(title, pack.pb_id, MediaCopy::Audio);
}

bool isUserDownload(const BookBagModel &pack)
{
    if (!hasCompleteCopy(pack))
        return false;
    const auto row = DBManager::shareInstance().selectAudioWithTitle(mediaFiles::title(pack.media));
    // A copy of another type may be complete too, but is no download of the user's.
    return row && row->type == MediaCopy::Audio;
}
