#include "live/LiveRoutes.h"

#include "live/MovieController.h"
#include "navigation/Router.h"

void addLiveRoutes(Router &router)
{
    router.add<route::LiveRoom, MovieController>();
}
