/*
 * Lists a task and the answers to it in one table, row 0 being the task and row n the answer n -
 * 1. The pager asks loadTaskData for pages; a reply updates the task and the answers and then goes
 * to answersShown, which a subclass may replace. Taps in a cell reach the like, comment, score and
 * delete actions with the answer itself rather than its row. Heights of cells handed to the table
 * are noted in m_cellHeights, from which replyScroll works out where a cell ends.
 */
#include "classtasks/pages/TaskAnswersPage.h"

#include "classtasks/pages/RatingController.h"
#include "classtasks/views/ClassTaskCell.h"
#include "classtasks/views/DigComTableView.h"
#include "classtasks/views/TaskEmojiInputView.h"
#include "classtasks/views/TaskInternalView.h"
#include "foundation/Notifications.h"
#include "foundation/records/UserModel.h"
#include "foundation/widgets/alerts/RatingAlertView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popup.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

// The height of a row with nothing to show, and of rows skipped over when a height is recorded.
constexpr double smallestRow = 1;

} // namespace

TaskAnswersPage::TaskAnswersPage(const QString &title, bool logsEvents) : m_logsEvents(logsEvents)
{
    setTitle(title);
}

ui::TableView *TaskAnswersPage::makeAnswersTable(ui::View *holder)
{
    m_table = holder->add<ui::TableView>(holder->bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_answers.size()) + 1; },
                        .height = [this](ui::IndexPath at) { return heightFor(at.row); },
                        .cell = [this](ui::IndexPath at) { return cellFor(at.row); }});
    m_pager.attach(m_table, {.fullPage = fullPage, .endMark = PagerRules::EndMark::Footer},
                   {this, &TaskAnswersPage::loadTaskData});
    return m_table;
}

void TaskAnswersPage::loadNewTaskData()
{
    m_pager.refresh();
}

// The loading sign is shown only while no task is known. Later pages name the last answer already
// held, besides the page number.
void TaskAnswersPage::loadTaskData()
{
    if (!m_task)
        showActive();
    Dict parameters = answersParameters();
    parameters.insert("page", m_pager.page());
    if (!m_pager.isFirstPage() && !m_answers.isEmpty())
        parameters.insert("last_tres_id", m_answers.last()->forum_id);
    NetWorkTools::postRequest(
        "task/nowtask", parameters,
        {&m_pager,
         [this](const Value &reply) {
             hiddenActive();
             hiddenNullText();
             const Value data = reply["data"];
             const bool hasTask = data["now_task"].isDict();
             if (hasTask) {
                 // The task is built from the first reply that has one and kept as the same object
                 // afterwards; later replies change only its answer count.
                 if (!m_task) {
                     m_task = std::make_shared<PastTaskModel>(PastTaskModel::from(data["now_task"]));
                     m_task->groupId = m_groupId;
                 }
                 m_task->today_task_count = data["today_task_count"].text();
             }
             // Without a current task the reply counts as having no answers, whatever task_content
             // holds.
             const QList<AnswerPointer> page =
                 hasTask ? record::sharedList<ClassTaskModel>(data["task_content"]) : QList<AnswerPointer>();
             m_pager.accept(m_answers, page, &ClassTaskModel::forum_id);
             answersShown(hasTask);
         }},
        {&m_pager, [this](const RequestFailure &failure) {
             hiddenActive();
             m_pager.fail();
             // Once something is on the page, a failed load leaves it as it is and answersFailed
             // is not called.
             if (!m_task && m_answers.isEmpty())
                 answersFailed(failure);
         }});
}

void TaskAnswersPage::answersFailed(const RequestFailure &failure)
{
    showLoadFailure(failure);
}

void TaskAnswersPage::answersShown(bool hasTask)
{
    if (m_answers.isEmpty())
        showNullLabel((hasTask && m_task ? m_task->task_newHeight() : 0) + headerHeight() + 150);
    else
        nullLabelHidden();
}

void TaskAnswersPage::showNullLabel(double top, const QString &text)
{
    placeNullLabel(m_table, m_nullLab, top, text);
}

void TaskAnswersPage::nullLabelHidden()
{
    placeNullLabel(m_table, m_nullLab, 0, QString());
}

// The label is passed by reference because it is made here on first need and its pointer cleared
// on removal; an empty text means removal. That lets a page keep a separate label for each table.
void TaskAnswersPage::placeNullLabel(ui::TableView *table, ui::Label *&label, double top, const QString &text)
{
    if (text.isEmpty()) {
        if (label)
            label->removeFromSuperview();
        label = nullptr;
        return;
    }
    if (!label) {
        label = table->add<ui::Label>(ui::Rect{}, text, ui::font(16), ui::rgb(0x989898), Qt::AlignCenter);
        label->setObjectName("tasks_empty");
    }
    label->setText(text);
    // "暂无作业" fits 100 points; a longer text gets the room it needs.
    const double labelWidth = std::max(100.0, label->sizeThatFits().width());
    label->setFrame({(table->width() - labelWidth) / 2, top, labelWidth, 30});
    label->raise();
}

void TaskAnswersPage::reloadAnswers()
{
    if (m_table)
        m_table->reloadData();
}

double TaskAnswersPage::heightFor(int row) const
{
    if (row == 0)
        return m_task ? TaskInternalView::heightFor(*m_task) : smallestRow;
    if (row > m_answers.size())
        return smallestRow;
    ClassTaskModel &answer = *m_answers[row - 1];
    // The height depends on the laid-out text block, so an answer that has none gets it built
    // here, and it is reused while the answer keeps it.
    if (!answer.labList)
        answer.buildBlock(ui::screenWidth - ClassTaskCell::blockInset - 20);
    return ClassTaskCell::heightFor(answer, answer.labList ? answer.labList->height : 0);
}

// Rows may be recorded out of order: noting row 3 in an empty list first fills rows 0 to 2 with 1.
void TaskAnswersPage::recordHeight(int row, double height)
{
    while (m_cellHeights.size() <= row)
        m_cellHeights.append(smallestRow);
    m_cellHeights[row] = height;
}

ui::View *TaskAnswersPage::cellFor(int row)
{
    if (row == 0) {
        if (!m_task)
            return m_table->dequeue<ui::View>();
        // The task's view is made once and kept, then given the model at each request, since the
        // count in it may have changed.
        if (!m_internalView)
            m_internalView = m_table->content()->add<TaskInternalView>(
                {0, 0, ui::screenWidth, TaskInternalView::heightFor(*m_task)}, 0);
        m_internalView->setModel(m_task);
        recordHeight(0, TaskInternalView::heightFor(*m_task));
        return m_internalView;
    }
    const AnswerPointer answer = m_answers.value(row - 1);
    auto *cell = m_table->dequeue<ClassTaskCell>();
    cell->setWidth(m_table->width());
    cell->show(answer);
    recordHeight(row, cell->cell_Height());
    // The handlers are set each time because the cell may have served another answer before. They
    // hold the answer, not the row, as rows shift when an answer above is deleted.
    cell->bottomView()->setClassBottomClickBlock({this, [this, answer](int event) {
                                                      switch (event) {
                                                      case ClassCellBottomView::Like:
                                                          return diggAction(answer);
                                                      case ClassCellBottomView::Comment:
                                                          return commentAction(answer);
                                                      case ClassCellBottomView::Score:
                                                          return ratingAction(answer);
                                                      case ClassCellBottomView::Delete:
                                                          return deleteAction(answer);
                                                      default:
                                                          return;
                                                      }
                                                  }});
    cell->digComView()->setScorllDigComBlock(
        {this, [this, answer](double distance) { replyScroll(answer, distance); }});
    return cell;
}

// The outcome of a like is not written into the answer here but posted as a notice with the
// answer's id and the reader's id.
void TaskAnswersPage::diggAction(const AnswerPointer &answer)
{
    if (!answer)
        return;
    const QString id = answer->forum_id;
    NetWorkTools::postRequest(
        "task/resdigg", {{"tres_id", id}},
        {this,
         [this, id] {
             if (m_logsEvents && m_task)
                 Analytics::event("Group_TaskDigg", m_task->plan_id);
             const UserModel me = SaveInfo::getLoginModel();
             NotificationCenter::post(
                 notice::AddTaskDiggNotification,
                 {.userInfo =
                      Dict{{"tresId", id}, {"info", Dict{{"name", me.rawName}, {"user_id", me.user_id}}}}});
         }},
        {this, [id](const RequestFailure &failure) {
             // "200": the reader had liked it already, and the like has been taken back.
             if (failure.code == "200")
                 NotificationCenter::post(
                     notice::CancelTaskDiggNotification,
                     {.userInfo = Dict{{"user_id", SaveInfo::getLoginID()}, {"tresId", id}}});
         }});
}

void TaskAnswersPage::commentAction(const AnswerPointer &answer)
{
    if (!answer)
        return;
    if (m_logsEvents && m_task)
        Analytics::event("Group_TaskCom", m_task->plan_id);
    // One composer serves the whole page, so the answer is set anew and a former reply target
    // cleared before it is shown.
    if (!m_inputView)
        m_inputView = TaskEmojiInputView::make(this);
    m_inputView->setTres_id(answer->forum_id);
    m_inputView->setReplyTo(nullptr);
    m_inputView->showOver(this);
    if (const qsizetype index = m_answers.indexOf(answer); index >= 0)
        m_table->scrollToRow({0, int(index) + 1}, Qt::AlignTop, true);
}

// An answer that already has a user_score brings up an alert; others open the RatingController,
// which fills in that field on success.
void TaskAnswersPage::ratingAction(const AnswerPointer &answer)
{
    if (!answer)
        return;
    if (!answer->user_score.isEmpty()) {
        ui::Popup::show(std::make_unique<RatingAlertView>());
        return;
    }
    if (m_logsEvents && m_task)
        Analytics::event("Group_Taskrating", m_task->plan_id);
    auto rating =
        std::make_unique<RatingController>(answer, Callback<>{this, [this, answer] {
                                                                  // The place is looked up when the score has been
                                                                  // taken, as the list may have changed since the
                                                                  // screen opened; an answer no longer listed reloads
                                                                  // nothing.
                                                                  const qsizetype index =
                                                                      m_answers.indexOf(answer);
                                                                  if (index >= 0)
                                                                      m_table->reloadRow({0, int(index) + 1});
                                                              }});
    if (ui::NavigationController *stack = navigationController())
        stack->pushViewController(std::move(rating));
}

void TaskAnswersPage::deleteAction(const AnswerPointer &answer)
{
    if (!answer)
        return;
    NetWorkTools::postRequest("task/deltaskres", {{"tres_id", answer->forum_id}},
                              {this, [this, answer] {
                                   m_answers.removeOne(answer);
                                   // Deleting the last answer brings up the empty state, which
                                   // otherwise follows a load.
                                   if (m_answers.isEmpty())
                                       answersShown(bool(m_task));
                                   reloadAnswers();
                               }});
}

// Scrolls by the lower edge of the answer's cell. With a header of 200 and recorded heights of
// 120, 80 and 90, the second answer ends at 490, and a distance of 300 puts the offset at 490 -
// 310 = 180. A result below 0 becomes 0.
void TaskAnswersPage::replyScroll(const AnswerPointer &answer, double distance)
{
    const qsizetype index = m_answers.indexOf(answer);
    if (index < 0)
        return;
    double sum = headerHeight();
    // Row index + 1 is the answer itself, so the sum includes it; rows beyond the recorded heights
    // add nothing.
    for (qsizetype row = 0; row <= index + 1 && row < m_cellHeights.size(); ++row)
        sum += m_cellHeights[row];
    m_table->setContentOffset({0, std::max(0.0, sum - (distance + 10))}, 0.5);
}
