/*
 * Ties each search route to the controller that shows it, so that the router can open these
 * screens.
 */
#include "writing/search/SearchRoutes.h"

#include "navigation/Router.h"
#include "writing/search/MoreDataController.h"
#include "writing/search/SearchController.h"
#include "writing/search/SessionSearchController.h"

void addSearchRoutes(Router &router)
{
    router.add<route::Search, SearchController>();
    router.add<route::MoreData, MoreDataController>();
    router.add<route::SessionSearch, SessionSearchController>();
}
