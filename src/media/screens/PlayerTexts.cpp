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
    return QString("倒计时%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

PageShare packShare(const BookBagModel &pack, const QString &host, const QString &userName)
{
    PageShare share;
    share.type = SharedItem::BookPack;
    if (pack.plan_id == "1") {
        share.url = QString("%1/share/pack/%2").arg(host, pack.bookBag_id);
        share.title = QString("%1《%2》")
                          .arg(pack.prefixTitle(), pack.book_title.isEmpty() ? pack.title : pack.book_title);
        share.content = pack.title;
        share.imageUrl = pack.top_img;
    } else {
        share.url = pack.share_url;
        share.title = QString("%1邀请你一起加入%2").arg(userName, pack.plan_name);
        share.content = QString("我订阅的《%1》，邀请5人免费试读，速速来抢").arg(pack.plan_name);
    }
    return share;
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
    return row && row->type == MediaCopy::Audio;
}
