/*
 * Registers MovieController as the screen for route::LiveRoom.
 */
#include "live/LiveRoutes.h"

#include "live/pages/MovieController.h"
#include "navigation/Router.h"

void addLiveRoutes(Router &router)
{
    router.add<route::LiveRoom, MovieController>();
}
