// What a share of a freshly published note says on each of the success page's four targets.
#pragma once

#include "platform/standins/SocialManager.h"
#include "services/bridges/UMManage.h"

struct QuestionModel;

namespace publish {

// The buttons' tags, in the order they stand.
enum ShareTag { WechatFriends = 1000, WechatMoments = 1001, Weibo = 1002, Qzone = 1003 };

SocialPlatform platformFor(int tag);
// The note's share page on `host`, its id an encoded value of the query.
QString noteLink(const QString &host, const QString &noteId);
// `author` is the signed-in user's name, `thumbnail` the note's first picture or the app's mark.
PageShare successShare(int tag, const QuestionModel &note, const QString &author, const QString &link,
                       const QImage &thumbnail);

} // namespace publish
