/*
 * Ties five plan route types to the controllers that show them, in a single call on the router, so
 * that other code can open these screens by route alone.
 */
#include "home/plans/PlansRoutes.h"

#include "home/pastbooks/BookListController.h"
#include "home/planlist/PlanIntroNetController.h"
#include "home/planlist/PlanlistController.h"
#include "home/plans/PlanCollectionController.h"
#include "home/recommended/TavroRecController.h"
#include "navigation/Router.h"

void addPlansRoutes(Router &router)
{
    router.add<route::PlanCollection, PlanCollectionController>();
    router.add<route::PlanList, PlanlistController>();
    router.add<route::PlanIntro, PlanIntroNetController>();
    router.add<route::RecommendedBooks, TavroRecController>();
    router.add<route::PastBooks, BookListController>();
}
