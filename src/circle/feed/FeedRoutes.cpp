/*
 * Ties the Session and BookSession routes to the controllers that show them.
 */
#include "circle/feed/FeedRoutes.h"

#include "circle/feed/BookSessionController.h"
#include "circle/feed/SessionController.h"

void addFeedRoutes(Router &router)
{
    router.add<route::Session, SessionController>();
    router.add<route::BookSession, BookSessionController>();
}
