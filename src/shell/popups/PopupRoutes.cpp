/*
 * Binds each route type to the controller that shows it; a new pop-up needs a line here to be
 * reachable through its route.
 */
#include "shell/popups/PopupRoutes.h"

#include "navigation/Router.h"
#include "shell/popups/ADController.h"
#include "shell/popups/CongratulationsController.h"
#include "shell/popups/NewVersionController.h"
#include "shell/scanner/CaptureController.h"

void addPopupRoutes(Router &router)
{
    router.add<route::StartAd, ADController>();
    router.add<route::NewVersion, NewVersionController>();
    router.add<route::Congratulations, CongratulationsController>();
    router.add<route::Capture, CaptureController>();
}
