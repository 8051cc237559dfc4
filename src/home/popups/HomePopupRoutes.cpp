/*
 * Ties the check-in route to its controller in the given router.
 */
#include "home/popups/HomePopupRoutes.h"

#include "home/popups/CheckInAlertController.h"
#include "navigation/Router.h"

void addHomePopupRoutes(Router &router)
{
    router.add<route::CheckInAlert, CheckInAlertController>();
}
