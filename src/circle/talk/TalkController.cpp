/*
 * Asks for the talk between the two readers of a comment and shows its lines in a table. The reply
 * fills both readers and the lines before the table reloads, since the table's callbacks read them
 * to pick the side, the avatar and the height of a row. A missing reader, an empty talk and a
 * failed request each show a text instead.
 */
#include "circle/talk/TalkController.h"

#include "circle/talk/TalkCell.h"
#include "foundation/records/CommentModel.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

TalkController::TalkController(const route::Talk &route) : m_route(route)
{
    setTitle("对话");
}

TalkController::~TalkController() = default;

void TalkController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_tableView = add<ui::TableView>(bounds());
    m_tableView->setBackgroundColor(theme::background);
    m_tableView->setSource({.owner = this,
                            .rows = [this](int) { return int(m_dataSource.size()); },
                            .height = [this](ui::IndexPath at) { return m_dataSource[at.row].cellHeight(); },
                            .cell = [this](ui::IndexPath at) -> ui::View * {
                                const TalkModel &line = m_dataSource[at.row];
                                const bool sends = line.user_id == m_reModel.user_id;
                                // Each side has its own cell type because the bubble's picture and
                                // the side are fixed when a cell is built.
                                TalkCell *cell = sends ? m_tableView->dequeue<TalkCell>()
                                                       : m_tableView->dequeue<ReceiveCell>();
                                cell->setModel(line);
                                cell->setUser(author(line));
                                return cell;
                            }});
    // Comes after the table is made, since show() reloads it.
    loadData();
}

void TalkController::loadData()
{
    // Without both readers there is no talk to ask for.
    const std::shared_ptr<CommentModel> &comment = m_route.comment;
    if (!comment || comment->user_data.user_id.isEmpty() || comment->reply_user_data.user_id.isEmpty()) {
        showNullViewWithText("还没有对话");
        return;
    }
    showActive();
    NetWorkTools::postRequest("comment/talk",
                              {{"id", m_route.id},
                               {"type", m_route.type},
                               {"cuser_id", comment->user_data.user_id},
                               {"ruser_id", comment->reply_user_data.user_id}},
                              {this, &TalkController::show}, {this, &TalkController::showFailure});
}

void TalkController::show(const Value &reply)
{
    hiddenActive();
    // The cells compare user ids with m_reModel, so both readers must be set before reloadData().
    m_toModel = UserModel::from(reply["meuser_data"]);
    m_reModel = UserModel::from(reply["tauser_data"]);
    m_dataSource.clear();
    for (const Value &line : reply["talk_list"].list())
        m_dataSource.push_back(TalkModel::from(line));
    if (m_dataSource.empty())
        showNullViewWithText("还没有对话");
    else
        hiddenNullText();
    m_tableView->reloadData();
}

void TalkController::showFailure()
{
    hiddenActive();
    showNullViewWithText("对话没有加载出来");
}

const UserModel &TalkController::author(const TalkModel &line) const
{
    // The same test as the one that picks the side, so avatar and bubble agree. A line by anyone
    // but m_reModel gets the avatar of m_toModel.
    return line.user_id == m_reModel.user_id ? m_reModel : m_toModel;
}
