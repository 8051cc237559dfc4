#include "discover/DiscoverRoutes.h"

#include "discover/tab/DiscoverNewController.h"
#include "navigation/Router.h"

void addDiscoverRoutes(Router &router)
{
    router.add<route::Discover, DiscoverNewController>();
}
