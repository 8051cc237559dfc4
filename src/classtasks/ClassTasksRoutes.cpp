/*
 * Binds the class session route and the task list route to the controllers that show them.
 */
#include "classtasks/ClassTasksRoutes.h"

#include "classtasks/pages/ClassSessionController.h"
#include "classtasks/pages/TaskListController.h"
#include "navigation/Router.h"

void addClassTasksRoutes(Router &router)
{
    router.add<route::ClassSession, ClassSessionController>();
    router.add<route::TaskList, TaskListController>();
}
