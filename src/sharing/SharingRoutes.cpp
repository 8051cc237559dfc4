/*
 * Tells the router which controller belongs to the share alert, the book card and the day card.
 */
#include "sharing/SharingRoutes.h"

#include "navigation/Router.h"
#include "sharing/cards/BookShareController.h"
#include "sharing/cards/DiaryCheckController.h"
#include "sharing/sheets/ShareAlertController.h"

void addSharingRoutes(Router &router)
{
    router.add<route::ShareAlert, ShareAlertController>();
    router.add<route::BookShare, BookShareController>();
    router.add<route::DiaryCheck, DiaryCheckController>();
}
