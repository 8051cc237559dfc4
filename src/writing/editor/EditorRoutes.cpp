/*
 * Ties route::WriteNote to WriteNoteController, so the router can open the editor.
 */
#include "writing/editor/EditorRoutes.h"

#include "navigation/Router.h"
#include "writing/editor/WriteNoteController.h"

void addEditorRoutes(Router &router)
{
    router.add<route::WriteNote, WriteNoteController>();
}
