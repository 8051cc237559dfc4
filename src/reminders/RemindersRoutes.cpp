/*
 * Registers five route types with the router, each paired with the controller class that goes with
 * it; a screen added to this area needs a line of its own here to be registered.
 */
#include "reminders/RemindersRoutes.h"

#include "navigation/Router.h"
#include "reminders/editor/MusicController.h"
#include "reminders/editor/RemindSetingController.h"
#include "reminders/messages/DiggAndCommentController.h"
#include "reminders/messages/NotificationController.h"
#include "reminders/settings/RemindController.h"

void addRemindersRoutes(Router &router)
{
    router.add<route::ReminderSettings, RemindController>();
    router.add<route::RemindSetting, RemindSetingController>();
    router.add<route::Music, MusicController>();
    router.add<route::MessageCentre, NotificationController>();
    router.add<route::MessageList, DiggAndCommentController>();
}
