#include "writing/publish/PublishRoutes.h"

#include "navigation/Router.h"
#include "writing/forward/NoteShareController.h"
#include "writing/publish/PublishSuccessController.h"

void addPublishRoutes(Router &router)
{
    router.add<route::PublishSuccess, PublishSuccessController>();
    router.add<route::NoteShare, NoteShareController>();
}
