#include "groups/GroupsRoutes.h"

#include "groups/home/GroupSessionController.h"
#include "groups/page/ClassRecController.h"
#include "navigation/Router.h"

void addGroupsRoutes(Router &router)
{
    router.add<route::Groups, ClassRecController>();
    router.add<route::GroupSession, GroupSessionController>();
}
