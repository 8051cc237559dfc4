/*
 * Makes NetsController the screen that the router builds for a WebPage route.
 */
#include "web/WebRoutes.h"

#include "navigation/Router.h"
#include "web/NetsController.h"

void addWebRoutes(Router &router)
{
    router.add<route::WebPage, NetsController>();
}
