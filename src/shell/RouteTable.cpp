#include "shell/RouteTable.h"

#include "shell/popups/PopupRoutes.h"

void fillRouteTable(Router &router)
{
    addPopupRoutes(router);
}
