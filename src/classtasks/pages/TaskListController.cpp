/*
 * Sets up the shared answers table for a past task: viewDidLoad() makes the table and subscribes
 * before it asks for the first page, and answersParameters() names the task, plan and class.
 */
#include "classtasks/pages/TaskListController.h"

#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"

TaskListController::TaskListController(const route::TaskList &route)
    : TaskAnswersPage("往期作业", false), m_route(route)
{
    m_groupId = route.groupId;
}

void TaskListController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    makeAnswersTable(this)->setObjectName("task_answers");
    // Any answer handed in reloads the answers, whichever task it was for.
    NotificationCenter::observe(notice::textHomeworkSuc, {this, [this] { loadNewTaskData(); }});
    // Cells post this once a like or comment has changed their block, so the rows' heights are
    // taken anew.
    NotificationCenter::observe(notice::ClassSessionRefresh, {this, [this] { reloadAnswers(); }});
    loadNewTaskData();
}

void TaskListController::layoutSubviews()
{
    TaskAnswersPage::layoutSubviews();
    // The table is null until viewDidLoad() has made it.
    if (answersTable())
        answersTable()->setFrame(bounds());
}

Dict TaskListController::answersParameters() const
{
    return {{"task_id", m_route.taskId}, {"plan_id", m_route.planId}, {"group_id", m_route.groupId}};
}
