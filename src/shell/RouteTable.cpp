#include "shell/RouteTable.h"

#include "navigation/Router.h"
#include "shell/login/LoginRoutes.h"

// One line a folder, in the order of the layers, as addPacksRoutes(router).
void addAppRoutes(Router &router)
{
    addLoginRoutes(router);
}
