/*
 * Ties the talk route to the controller that shows it.
 */
#include "circle/talk/TalkRoutes.h"

#include "circle/talk/TalkController.h"
#include "navigation/Router.h"

void addTalkRoutes(Router &router)
{
    router.add<route::Talk, TalkController>();
}
