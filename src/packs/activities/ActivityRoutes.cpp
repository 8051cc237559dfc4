/*
 * Ties each activity route to the controller that shows it; notices and votes share one, whose
 * constructors tell them apart.
 */
#include "packs/activities/ActivityRoutes.h"

#include "navigation/Router.h"
#include "packs/activities/ActivityCommentController.h"
#include "packs/activities/ActivityController.h"

void addPackActivityRoutes(Router &router)
{
    router.add<route::PublicNotice, ActivityController>();
    router.add<route::VoteAndPK, ActivityController>();
    router.add<route::ActivityComment, ActivityCommentController>();
}
