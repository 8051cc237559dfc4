/*
 * Registers the home tab's two routes with the router, each tied to its controller.
 */
#include "home/tab/HomeRoutes.h"

#include "home/tab/NetWeakController.h"
#include "home/tab/ReadController.h"
#include "navigation/Router.h"

void addHomeTabRoutes(Router &router)
{
    router.add<route::Read, ReadController>();
    router.add<route::NetWeak, NetWeakController>();
}
