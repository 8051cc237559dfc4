/*
 * Ties the JoinGroup route to the group search page and the AddFollow route to its page.
 */
#include "groups/finding/FindingRoutes.h"

#include "groups/finding/AddFollowController.h"
#include "groups/finding/GroupSearchController.h"
#include "navigation/Router.h"

void addFindingRoutes(Router &router)
{
    router.add<route::JoinGroup, GroupSearchController>();
    router.add<route::AddFollow, AddFollowController>();
}
