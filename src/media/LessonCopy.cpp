/*
 * Pairs a lesson's database row, found by title, with the size of the file that the row's kind
 * names.
 */
#include "media/LessonCopy.h"

#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <QFileInfo>

std::optional<MediaCopy> completeCopy(const QString &title, const QString &pbId)
{
    const auto row = DBManager::shareInstance().selectAudioWithTitle(title);
    if (!row || !row->isDown || row->type == MediaCopy::Video)
        return std::nullopt;
    const QFileInfo file(mediaFiles::path(row->type, pbId, title));
    // With no length in the row, a file of any size but 0 counts as whole.
    if (!file.isFile() || file.size() == 0 || (row->totalLength > 0 && file.size() != row->totalLength))
        return std::nullopt;
    return row->type;
}
