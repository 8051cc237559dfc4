// What the topic screens compute: row heights, the header's folding, and what a share of a topic says.
#pragma once

#include "services/bridges/UMManage.h"

namespace topics {

// The picture of a hot topic's row, for a screen of this width.
double pictureHeight(double screenWidth);
// A hot topic's row, for a description this high in one column: one line, two, or more cut to two.
double hotTopicRowHeight(double descriptionHeight, double pictureHeight);

// A description taller than this is folded.
constexpr double foldedDescription = 92;

// The name that "topic/info" looks up: the marked topic without any "#".
QString bareName(const QString &topic);

// The link of a shared topic, on the service's web host.
QString topicLink(const QString &host, const QString &topicId);
// What a share of the topic to the platform says: Weibo gets the title in the text, with the service's
// name after it, moments no text.
PageShare topicShare(SocialPlatform platform, const QString &userName, const QString &topic,
                     const QString &description, const QString &link, const QString &picture);

} // namespace topics
