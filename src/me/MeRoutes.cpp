#include "me/MeRoutes.h"

#include "me/settings/AboutUsController.h"
#include "me/settings/AccountSetController.h"
#include "me/tab/MineController.h"
#include "navigation/Router.h"

void addMeRoutes(Router &router)
{
    router.add<route::Mine, MineController>();
    router.add<route::AccountSettings, AccountSetController>();
    router.add<route::AboutUs, AboutUsController>();
}
