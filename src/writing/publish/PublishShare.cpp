/*
 * Turns the tag of a tapped share button into the platform to share on and the words and link that
 * go there. The functions keep no state: the caller builds the link with noteLink, hands it to
 * successShare, and uses one tag for both platform and text.
 */
#include "writing/publish/PublishShare.h"

#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "platform/system/Addresses.h"

namespace publish {

// A tag without a case of its own, WechatFriends included, goes to the WeChat chat.
SocialPlatform platformFor(int tag)
{
    switch (tag) {
    case WechatMoments:
        return SocialPlatform::WechatTimeline;
    case Weibo:
        return SocialPlatform::Weibo;
    case Qzone:
        return SocialPlatform::QqZone;
    default:
        return SocialPlatform::WechatChat;
    }
}

QString noteLink(const QString &host, const QString &noteId)
{
    return formatText("%@/share/note?note_id=%@", host, addresses::urlPart(noteId));
}

PageShare successShare(int tag, const QuestionModel &note, const QString &author, const QString &link,
                       const QImage &thumbnail)
{
    const QString title = note.title.isEmpty() ? formatText("%@的随笔", author) : note.title;
    PageShare share{.url = link, .placeholderImage = thumbnail, .type = SharedItem::Other};
    switch (tag) {
    case WechatMoments:
        share.title = title;
        break;
    case Weibo:
        share.content = note.title.isEmpty()
                            ? formatText("推荐%@的共读随笔，来自@Tavro共读", author)
                            : formatText("推荐%@的共读随笔《%@》，来自@Tavro共读", author, note.title);
        break;
    // WechatFriends and Qzone land here and get both title and body; Moments carries a title
    // alone, and Weibo a sentence without a title.
    default:
        share.title = title;
        share.content = note.content;
        break;
    }
    return share;
}

} // namespace publish
