/*
 * Registers the two detail pages, so that opening either route reaches its controller.
 */
#include "circle/DetailRoutes.h"

#include "circle/detail/CommentDetailController.h"
#include "circle/detail/NoteDetailController.h"

void addCircleDetailRoutes(Router &router)
{
    router.add<route::NoteDetail, NoteDetailController>();
    router.add<route::CommentDetail, CommentDetailController>();
}
