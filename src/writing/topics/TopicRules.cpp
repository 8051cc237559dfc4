/*
 * Pure calculations for the topic screens: sizes come from the measures passed in, and names,
 * links and share texts from the strings, with no state kept between calls.
 */
#include "writing/topics/TopicRules.h"

#include "foundation/text/Format.h"
#include "platform/system/Addresses.h"

namespace topics {

double pictureHeight(double screenWidth)
{
    return screenWidth * 133 / 375;
}

// Heights from 20 to 35 count as they are. A description of 50 counts as 32, so with a picture of
// 133 the row is 133 + 10 + 32 + 25 + 13 + 10 = 223.
double hotTopicRowHeight(double descriptionHeight, double pictureHeight)
{
    double band = descriptionHeight;
    if (descriptionHeight < 20)
        band = 14;
    else if (descriptionHeight > 35)
        band = 32;
    return pictureHeight + 10 + band + 25 + 13 + 10;
}

QString bareName(const QString &topic)
{
    return QString(topic).remove('#');
}

QString topicLink(const QString &host, const QString &topicId)
{
    return formatText("%@/share/topic?topic_id=%@", host, addresses::urlPart(topicId));
}

PageShare topicShare(SocialPlatform platform, const QString &userName, const QString &topic,
                     const QString &description, const QString &link, const QString &picture)
{
    PageShare share{.url = link,
                    .title = formatText("%@邀请你参加Tavro话题%@", userName, topic),
                    .content = description,
                    .imageUrl = picture,
                    .type = SharedItem::Other};
    if (platform == SocialPlatform::Weibo) {
        // The text is built from the title, so this must come before the title is cleared.
        share.content = formatText("%@@Tavro共读", share.title);
        share.title.clear();
    } else if (platform == SocialPlatform::WechatTimeline) {
        share.content.clear();
    }
    return share;
}

} // namespace topics
