/*
 * Loads the applicants of one group into m_applicants, which the table draws, and approves them
 * one at a time. A tap in a cell reaches pass with the cell's row; the server's answer then
 * changes the status in m_applicants and redraws that row, which turns the button. m_passing holds
 * the user ids whose approval is under way.
 */
#include "groups/details/InGroupReviewController.h"

#include "foundation/widgets/lists/EndFooters.h"
#include "groups/details/InGroupReviewCell.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

InGroupReviewController::InGroupReviewController(const route::InGroupReview &route) : m_groupId(route.id)
{
    setTitle("入群审核");
}

void InGroupReviewController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_applicants.size()); },
                        .height = [](ui::IndexPath) { return InGroupReviewCell::rowHeight; },
                        .cell =
                            [this](ui::IndexPath at) {
                                auto *cell = m_table->dequeue<InGroupReviewCell>()->setApplicantsDic(
                                    m_applicants[at.row]);
                                cell->setBottomLineHidden(at.row == m_applicants.size() - 1);
                                const int row = at.row;
                                // Cells are reused, so the block is set anew each time with the
                                // row that the cell now stands for.
                                cell->statusChangeBlock = {this, [this, row](const Value &) { pass(row); }};
                                return cell;
                            }});
    loadData();
}

void InGroupReviewController::layoutSubviews()
{
    BaseController::layoutSubviews();
    // The table exists only once viewDidLoad has run, and a layout before that must not touch it.
    if (m_table)
        m_table->setFrame(bounds());
}

void InGroupReviewController::loadData()
{
    showActive();
    NetWorkTools::postRequest("group/apply_list", {{"group_id", m_groupId}},
                              {this,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   m_applicants = reply["data"].list();
                                   m_table->reloadData();
                                   // The end footer goes only under a list with rows; an empty one
                                   // gets the text instead.
                                   if (m_applicants.isEmpty())
                                       showNullViewWithText("暂无入群申请");
                                   else
                                       m_table->setTableFooterView(endFooter());
                               }},
                              {this, [this](const RequestFailure &) {
                                   hiddenActive();
                                   showNullViewWithText("加载失败，请稍后再试");
                               }});
}

// Once for each applicant, however often the button is tapped while the answer is on its way.
void InGroupReviewController::pass(int row)
{
    if (row < 0 || row >= m_applicants.size())
        return;
    const QString userId = m_applicants[row]["user_id"].text();
    if (m_passing.contains(userId))
        return;
    // Entered before the request goes out and taken out on success and on failure alike, so a
    // failed approval can be tapped again.
    m_passing.insert(userId);
    NetWorkTools::postRequest("group/pass", {{"apply_user_id", userId}, {"group_id", m_groupId}},
                              {this,
                               [this, userId](const Value &) {
                                   m_passing.remove(userId);
                                   // The applicant is looked up by user id rather than by the
                                   // tapped row, so the answer doesn't depend on the list having
                                   // kept its order; an id that is no longer there changes
                                   // nothing.
                                   for (int i = 0; i < m_applicants.size(); ++i)
                                       if (m_applicants[i]["user_id"].text() == userId) {
                                           // The record is copied, changed and put back before the
                                           // reload, because the cell is filled from m_applicants.
                                           // Status "1" gives it the approved button.
                                           Dict changed = m_applicants[i].dict();
                                           changed["status"] = "1";
                                           m_applicants[i] = Value(changed);
                                           m_table->reloadRow({0, i});
                                       }
                               }},
                              {this, [this, userId](const RequestFailure &) { m_passing.remove(userId); }});
}
