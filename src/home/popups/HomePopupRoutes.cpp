#include "home/popups/HomePopupRoutes.h"

#include "home/popups/AlertController.h"
#include "home/popups/CheckInAlertController.h"
#include "home/popups/UpdateTipAlertController.h"
#include "navigation/Router.h"

void addHomePopupRoutes(Router &router)
{
    router.add<route::CheckInAlert, CheckInAlertController>();
    router.add<route::ServerAlert, AlertController>();
    router.add<route::ForcedUpdate, UpdateTipAlertController>();
}
