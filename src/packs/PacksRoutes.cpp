/*
 * Registers the controllers for two routes, BookPack and PackDetail, on the router passed in.
 */
#include "packs/PacksRoutes.h"

#include "navigation/Router.h"
#include "packs/detail/HistoryController.h"
#include "packs/page/BookPackController.h"

void addPacksRoutes(Router &router)
{
    router.add<route::BookPack, BookPackController>();
    router.add<route::PackDetail, HistoryController>();
}
