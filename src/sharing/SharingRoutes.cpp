#include "sharing/SharingRoutes.h"

#include "navigation/Router.h"
#include "sharing/BookShareController.h"
#include "sharing/DiaryCheckController.h"
#include "sharing/ShareAlertController.h"

void addSharingRoutes(Router &router)
{
    router.add<route::ShareAlert, ShareAlertController>();
    router.add<route::BookShare, BookShareController>();
    router.add<route::DiaryCheck, DiaryCheckController>();
}
