/*
 * Hands one router to each feature folder's add function in turn, so that every folder ties its
 * own routes to its own screens. Only the shell's two routes are added in this code directly. A
 * new folder needs its header included and its function called in fillRouteTable(), or its screens
 * stay out of the table. AppStart runs this once, before the app is launched.
 */
#include "shell/RouteTable.h"

#include "booklists/BookListsRoutes.h"
#include "circle/DetailRoutes.h"
#include "circle/feed/FeedRoutes.h"
#include "circle/talk/TalkRoutes.h"
#include "classtasks/ClassTasksRoutes.h"
#include "discover/DiscoverRoutes.h"
#include "groups/GroupsRoutes.h"
#include "groups/finding/FindingRoutes.h"
#include "growth/GrowthRoutes.h"
#include "home/collections/CollectionRoutes.h"
#include "home/plans/PlansRoutes.h"
#include "home/popups/HomePopupRoutes.h"
#include "home/tab/HomeRoutes.h"
#include "live/LiveRoutes.h"
#include "me/MeRoutes.h"
#include "media/MediaRoutes.h"
#include "navigation/Router.h"
#include "packs/PacksRoutes.h"
#include "packs/activities/ActivityRoutes.h"
#include "payments/PaymentsRoutes.h"
#include "reminders/RemindersRoutes.h"
#include "sharing/SharingRoutes.h"
#include "shell/login/LoginRoutes.h"
#include "shell/popups/PopupRoutes.h"
#include "shell/tabs/GuideController.h"
#include "shell/tabs/RootTabBarController.h"
#include "web/WebRoutes.h"
#include "writing/editor/EditorRoutes.h"
#include "writing/publish/PublishRoutes.h"
#include "writing/search/SearchRoutes.h"
#include "writing/topics/TopicRoutes.h"

namespace {

// Each route type is paired with its controller as template arguments, so a wrong name fails to
// compile instead of failing when the screen is opened. The other folders keep such pairs behind
// their own functions, which spares this code their controllers' headers.
void addShellRoutes(Router &router)
{
    router.add<route::RootTabBar, RootTabBarController>();
    router.add<route::CoachMarks, GuideController>();
}

} // namespace

void fillRouteTable(Router &router)
{
    addShellRoutes(router);
    addLoginRoutes(router);
    addPopupRoutes(router);
    addPaymentsRoutes(router);
    addSharingRoutes(router);
    addCircleDetailRoutes(router);
    addPackActivityRoutes(router);
    addWebRoutes(router);
    addMediaRoutes(router);
    addPacksRoutes(router);
    addFeedRoutes(router);
    addTalkRoutes(router);
    addHomeTabRoutes(router);
    addCollectionRoutes(router);
    addHomePopupRoutes(router);
    addPlansRoutes(router);
    addBookListsRoutes(router);
    addDiscoverRoutes(router);
    addPublishRoutes(router);
    addGrowthRoutes(router);
    addLiveRoutes(router);
    addMeRoutes(router);
    addRemindersRoutes(router);
    addEditorRoutes(router);
    addTopicRoutes(router);
    addSearchRoutes(router);
    addFindingRoutes(router);
    addGroupsRoutes(router);
    addClassTasksRoutes(router);
}
