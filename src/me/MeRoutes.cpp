/*
 * Fills the router it is given with the me tab's screens, pairing each route type with the
 * controller that shows it.
 */
#include "me/MeRoutes.h"

#include "me/content/CollectionController.h"
#include "me/content/MineReadPlanController.h"
#include "me/feedback/FeedbackController.h"
#include "me/offline/MyOfflineController.h"
#include "me/profile/InputNameController.h"
#include "me/profile/MineSlogonController.h"
#include "me/profile/SexController.h"
#include "me/profile/UserInfoController.h"
#include "me/settings/AboutUsController.h"
#include "me/settings/AccountSetController.h"
#include "me/space/OtherUserController.h"
#include "me/tab/MineController.h"
#include "navigation/Router.h"

// The pairs are template arguments, so a misspelt route or controller fails to compile. A new
// screen of this tab needs its header included above and its pair added here; two routes may share
// one controller, as the last two do.
void addMeRoutes(Router &router)
{
    router.add<route::Mine, MineController>();
    router.add<route::AccountSettings, AccountSetController>();
    router.add<route::AboutUs, AboutUsController>();
    router.add<route::UserInfo, UserInfoController>();
    router.add<route::Feedback, FeedbackController>();
    router.add<route::MineReadPlan, MineReadPlanController>();
    router.add<route::Collection, CollectionController>();
    router.add<route::MyOffline, MyOfflineController>();
    router.add<route::EditName, InputNameController>();
    router.add<route::EditSex, SexController>();
    router.add<route::EditSignature, MineSlogonController>();
    // Another reader's page and the own space are one screen.
    router.add<route::OtherUser, OtherUserController>();
    router.add<route::MyNotes, OtherUserController>();
}
