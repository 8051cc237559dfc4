#include "groups/GroupsRoutes.h"

#include "groups/gathering/CreateGroupController.h"
#include "groups/gathering/CreateTogetherController.h"
#include "groups/gathering/ResponseGroupViewController.h"
#include "groups/home/GroupSessionController.h"
#include "groups/page/ClassRecController.h"
#include "navigation/Router.h"

void addGroupsRoutes(Router &router)
{
    router.add<route::Groups, ClassRecController>();
    router.add<route::GroupSession, GroupSessionController>();
    router.add<route::CreateGroup, CreateGroupController>();
    router.add<route::GroupGathering, CreateTogetherController>();
    router.add<route::GroupRespond, ResponseGroupViewController>();
}
