/*
 * Ties four route types to the controllers that show them; a new screen here needs its own line
 * and its controller's header.
 */
#include "discover/DiscoverRoutes.h"

#include "discover/articles/TRArticlesController.h"
#include "discover/shop/TRProductController.h"
#include "discover/tab/DiscoverNewController.h"
#include "discover/users/TalentController.h"
#include "navigation/Router.h"

void addDiscoverRoutes(Router &router)
{
    router.add<route::Discover, DiscoverNewController>();
    router.add<route::Articles, TRArticlesController>();
    router.add<route::Talent, TalentController>();
    router.add<route::Product, TRProductController>();
}
