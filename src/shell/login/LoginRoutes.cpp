/*
 * Ties each login route to its controller class, so that other screens can open it by the route
 * alone.
 */
#include "shell/login/LoginRoutes.h"

#include "navigation/Router.h"
#include "shell/login/GuidenController.h"
#include "shell/login/LoginController.h"
#include "shell/login/PhoneLoginController.h"

void addLoginRoutes(Router &router)
{
    router.add<route::Guiden, GuidenController>();
    router.add<route::Login, LoginController>();
    router.add<route::PhoneLogin, PhoneLoginController>();
}
