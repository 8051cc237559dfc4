#include "home/plans/PlansRoutes.h"

#include "home/plans/PlanCollectionController.h"
#include "navigation/Router.h"

void addPlansRoutes(Router &router)
{
    router.add<route::PlanCollection, PlanCollectionController>();
}
