/*
 * Ties the topic detail and hot topics routes to the controllers that show them.
 */
#include "writing/topics/TopicRoutes.h"

#include "navigation/Router.h"
#include "writing/topics/HotTopicController.h"
#include "writing/topics/TopicDetailController.h"

void addTopicRoutes(Router &router)
{
    router.add<route::TopicDetail, TopicDetailController>();
    router.add<route::HotTopics, HotTopicController>();
}
