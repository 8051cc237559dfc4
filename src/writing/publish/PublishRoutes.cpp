/*
 * Ties seven route types to the controllers that show them, so that other code can open these
 * screens by route without including their headers.
 */
#include "writing/publish/PublishRoutes.h"

#include "navigation/Router.h"
#include "writing/books/BookLabelController.h"
#include "writing/books/SelectBookController.h"
#include "writing/forward/NoteShareController.h"
#include "writing/publish/DrawContextController.h"
#include "writing/publish/IsOpenController.h"
#include "writing/publish/PublishSuccessController.h"
#include "writing/topics/SelectTopicController.h"

// The router has to be given these pairs before one of the routes is opened through it.
void addPublishRoutes(Router &router)
{
    router.add<route::PublishSuccess, PublishSuccessController>();
    router.add<route::NoteShare, NoteShareController>();
    router.add<route::SelectTopic, SelectTopicController>();
    router.add<route::SelectBook, SelectBookController>();
    router.add<route::IsOpen, IsOpenController>();
    router.add<route::DrawContext, DrawContextController>();
    router.add<route::BookLabels, BookLabelController>();
}
