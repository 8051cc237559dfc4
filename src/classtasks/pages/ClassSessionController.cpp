/*
 * Shows a class through two tables of equal size, one of them hidden: the inherited answers to the
 * latest task, and the list of past tasks. group/details comes first, because its reply supplies
 * the plan id and group id that later requests send, and the header above both lists. The latest
 * task is then loaded at once, the past tasks when their tab is first opened. Each list has its
 * own pager and empty label. The textHomeworkSuc notice keeps answers and counts current after
 * homework was handed in.
 */
#include "classtasks/pages/ClassSessionController.h"

#include "classtasks/views/HomeworkView.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "groups/home/GroupHomeHead.h"
#include "groups/home/GroupSessionHeaderView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr char groupFailedText[] = "班级信息加载失败，请稍后再试";

} // namespace

const QString ClassSessionController::followNotice =
    "您需要关注【Tavro共读】公众号，才能进入微信分班程序。\n1. 打开微信 - 右上角添加朋友 -公众号\n"
    "2. 搜索“Tavro共读”公众号并关注";

// The route's id serves as the group id until group/details names one.
ClassSessionController::ClassSessionController(const route::ClassSession &route)
    : TaskAnswersPage("班级主页", true), m_id(route.id)
{
    m_groupId = route.id;
}

void ClassSessionController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initRightNavigationBarWithTitle("考勤");
    makeAnswersTable(this)->setObjectName("class_answers");

    m_pastTable = add<ui::TableView>(bounds());
    m_pastTable->setObjectName("class_past_tasks");
    m_pastTable->setBackgroundColor(theme::background);
    m_pastTable->setHidden(true);
    m_pastTable->setSource(
        {.owner = this,
         .rows = [this](int) { return int(m_pastTasks.size()); },
         .height = [this](ui::IndexPath at) { return HomeworkCell::heightFor(*m_pastTasks[at.row]); },
         .cell =
             [this](ui::IndexPath at) {
                 return m_pastTable->dequeue<HomeworkCell>()->show(m_pastTasks[at.row]);
             },
         .select = [this](ui::IndexPath at) { openPastTask(at.row); }});
    m_pastPager.attach(m_pastTable, {.fullPage = fullPage, .endMark = PagerRules::EndMark::Footer},
                       {this, &ClassSessionController::loadRecData});

    loadGroupInfo();
    NotificationCenter::observe(notice::textHomeworkSuc,
                                {this, [this](const Notification &note) { refreshTaskData(note); }});
    NotificationCenter::observe(notice::ClassSessionRefresh, {this, [this] { reloadAnswers(); }});
}

// Both tables fill the page, hidden or not, so a switch needs no new layout. Either may still be
// missing when a layout pass comes early.
void ClassSessionController::layoutSubviews()
{
    TaskAnswersPage::layoutSubviews();
    if (answersTable())
        answersTable()->setFrame(bounds());
    if (m_pastTable)
        m_pastTable->setFrame(bounds());
}

// A reply without a group_info dictionary is treated like a failed request: the message is shown,
// and neither header nor tasks are loaded.
void ClassSessionController::loadGroupInfo()
{
    NetWorkTools::postRequest(
        "group/details", {{"group_id", m_id}},
        {this,
         [this](const Value &reply) {
             if (!reply["group_info"].isDict()) {
                 showNullViewWithText(groupFailedText);
                 return;
             }
             hiddenNullText();
             m_group = std::make_shared<GroupModel>(GroupModel::from(reply["group_info"]));
             if (!m_group->group_id.isEmpty())
                 m_groupId = m_group->group_id;
             Analytics::event("Group_Enter", m_group->plan_id);
             // The header first: the empty label sits below it.
             initTableHeaderView();
             loadNewTaskData();
         }},
        {this, [this](const RequestFailure &) { showNullViewWithText(groupFailedText); }});
}

// The two tables each carry a header of their own, made alike and tied to the same tab handler, so
// the tabs stay in view when the tables swap. The fallback notice is written into the group before
// setGroup hands it to the headers.
void ClassSessionController::initTableHeaderView()
{
    if (m_group->group_desc.isEmpty())
        m_group->group_desc = followNotice;
    for (bool past : {false, true}) {
        ui::TableView *table = past ? m_pastTable : answersTable();
        auto head = std::make_unique<GroupHomeHead>("最新作业", "往期作业", false);
        head->setFrame({0, 0, width(), GroupHomeHead::barHeight});
        head->setTabColors(theme::lightText, theme::matchGreen);
        head->onTab = {this, [this](bool tapped) { headButtonAction(tapped); }};
        GroupHomeHead *made = table->setTableHeaderView(std::move(head));
        made->setGroup(m_group, true);
        made->selectTab(m_showsPast);
        (past ? m_pastHead : m_head) = made;
    }
}

double ClassSessionController::headerHeight() const
{
    return m_head ? m_head->height() : 0;
}

Dict ClassSessionController::answersParameters() const
{
    return {{"plan_id", m_group ? m_group->plan_id : QString()}, {"group_id", m_groupId}};
}

void ClassSessionController::answersShown(bool hasTask)
{
    // A class without a current task says so under its tabs; a task without answers shows the task, and
    // the end of the list under it.
    if (!hasTask && answers().isEmpty())
        showNullLabel(headerHeight() - GroupHomeHead::barHeight + 150);
    else
        nullLabelHidden();
    if (hasTask && answers().isEmpty())
        answersTable()->setTableFooterView(endFooter());
}

// Runs when a load fails with neither a task nor an answer on the page; the message takes the
// place of the empty text.
void ClassSessionController::answersFailed(const RequestFailure &)
{
    showNullLabel(headerHeight() - GroupHomeHead::barHeight + 150, failedText);
}

// Both headers are marked, since the hidden one will be the one seen after the next switch.
// m_pastHead needs no check of its own, as both are made in the same loop.
void ClassSessionController::headButtonAction(bool past)
{
    if (past == m_showsPast || !m_head)
        return;
    m_showsPast = past;
    m_head->selectTab(past);
    m_pastHead->selectTab(past);
    answersTable()->setHidden(past);
    m_pastTable->setHidden(!past);
    // The lists are loaded once; switching back and forth asks for nothing.
    if (past && !m_pastPager.hasLoaded() && !m_pastPager.isLoading())
        m_pastPager.refresh();
}

// The pager calls this when it wants a page. The loading sign appears only while the list is
// empty, so later pages load without it.
void ClassSessionController::loadRecData()
{
    if (m_pastTasks.isEmpty())
        showActive();
    Dict parameters{{"plan_id", m_group ? m_group->plan_id : QString()},
                    {"group_id", m_groupId},
                    {"page", m_pastPager.page()}};
    // The latest task's id is sent only when it is known; the past tab can be opened before the
    // first answers have arrived.
    if (m_task && !m_task->task_id.isEmpty())
        parameters.insert("now_task_id", m_task->task_id);
    NetWorkTools::postRequest("task/pastask", parameters,
                              {&m_pastPager,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   QList<std::shared_ptr<PastTaskModel>> page =
                                       record::sharedList<PastTaskModel>(reply["data"]);
                                   for (const auto &task : page)
                                       task->groupId = m_groupId;
                                   m_pastPager.accept(m_pastTasks, page, &PastTaskModel::task_id);
                                   // This must follow accept, which brings m_pastTasks up to date;
                                   // an empty text removes the label.
                                   showPastNull(m_pastTasks.isEmpty() ? QString(emptyText) : QString());
                               }},
                              {&m_pastPager, [this](const RequestFailure &) {
                                   hiddenActive();
                                   m_pastPager.fail();
                                   if (m_pastTasks.isEmpty())
                                       showPastNull(failedText);
                               }});
}

void ClassSessionController::showPastNull(const QString &text)
{
    // placeNullLabel gives a new label the same name as the one for the answers; remembering that
    // none existed lets this one be renamed when it is made. After an empty text the pointer is
    // null and nothing is renamed.
    const bool made = !m_pastNull;
    placeNullLabel(m_pastTable, m_pastNull, headerHeight() - GroupHomeHead::barHeight + 150, text);
    if (made && m_pastNull)
        m_pastNull->setObjectName("past_tasks_empty");
}

void ClassSessionController::openPastTask(int row)
{
    // value gives a null pointer for a row outside the list, where operator[] may not be used.
    const auto task = m_pastTasks.value(row);
    if (!task)
        return;
    push(route::TaskList{
        .taskId = task->task_id, .planId = m_group ? m_group->plan_id : QString(), .groupId = m_groupId});
}

// An answer to the latest task reloads its answers; one to a past task counts one more there.
void ClassSessionController::refreshTaskData(const Notification &notification)
{
    const QString taskId = notification.userInfo["task_id"].text();
    if (m_task && taskId == m_task->task_id) {
        loadNewTaskData();
        return;
    }
    bool changed = false;
    for (const auto &task : m_pastTasks)
        if (task->task_id == taskId) {
            // The count is kept as text: "7" becomes "8", and an empty or non-numeric text counts
            // as 0 and becomes "1".
            task->today_task_count = QString::number(task->today_task_count.toInt() + 1);
            changed = true;
        }
    if (changed)
        m_pastTable->reloadData();
}

// The attendance page is opened with the latest task's plan id; until a task with one has loaded,
// a message is shown instead.
void ClassSessionController::rightItemAction()
{
    if (!m_task || m_task->plan_id.isEmpty()) {
        hud::show("还没有最新作业", this);
        return;
    }
    Analytics::event("Group_TaskAtten", m_task->plan_id);
    push(route::Attendance{.planId = m_task->plan_id, .group = m_group});
}
