/*
 * Ties the growth routes to the controllers that show them, with one add call on the router for
 * each pair; it keeps no state of its own.
 */
#include "growth/GrowthRoutes.h"

#include "growth/achievements/MineFruitsController.h"
#include "growth/chart/BookChartController.h"
#include "growth/medals/MineMedalController.h"
#include "growth/record/ExperienceController.h"
#include "growth/rules/TaskRulerController.h"
#include "navigation/Router.h"

void addGrowthRoutes(Router &router)
{
    router.add<route::MineFruits, MineFruitsController>();
    router.add<route::TaskRuler, TaskRulerController>();
    router.add<route::Medals, MineMedalController>();
    router.add<route::BookChart, BookChartController>();
    router.add<route::Experience, ExperienceController>();
}
