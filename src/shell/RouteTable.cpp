#include "shell/RouteTable.h"

#include "navigation/Router.h"

// One line a folder, in the order of the layers, as addPacksRoutes(router).
void addAppRoutes([[maybe_unused]] Router &router) {}
