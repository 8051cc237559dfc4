/*
 * Lists recommended groups in a table under a search button. viewDidLoad builds the table, asks
 * the server once for the groups and then starts listening for the notice that closes the page.
 * The answer fills m_dataSource, which the rows, the cells and selectRow all read by row number. A
 * tap on a row hands the group's id to openGroupByState, while the button opens the search page.
 */
#include "groups/finding/GroupSearchController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "groups/finding/SelectGroupCell.h"
#include "navigation/GroupOpening.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

GroupSearchController::GroupSearchController(const route::JoinGroup &)
{
    setTitle("加入群组");
}

void GroupSearchController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_tableView = add<ui::TableView>(bounds());
    m_tableView->setBackgroundColor(theme::background);
    m_tableView->setSource({.owner = this,
                            .rows = [this](int) { return int(m_dataSource.size()); },
                            .height = [](ui::IndexPath) { return SelectGroupCell::rowHeight; },
                            .cell =
                                [this](ui::IndexPath at) {
                                    return m_tableView->dequeue<SelectGroupCell>()->setModel(
                                        m_dataSource[at.row]);
                                },
                            .select = [this](ui::IndexPath at) { selectRow(at.row); }});
    auto header = std::make_unique<ui::View>(theme::background);
    header->setFrame({0, 0, width(), 60});
    // The header takes over the button, and the returned pointer is used to place it and set its
    // tap.
    ui::Button *search = header->add(ui::searchButton("请输入群组关键字", 3, 10));
    search->setFrame({14, 15, width() - 28, 30});
    search->onTap({this, [this](QPointF) { searchAction(); }});
    m_tableView->setTableHeaderView(std::move(header));
    loadData();
    // The notice can come while the page is in no navigation stack, hence the check before
    // popping.
    NotificationCenter::observe(notice::PopToGroupSession,
                                {this, [this] {
                                     if (navigationController())
                                         navigationController()->popViewController(true);
                                 }});
}

void GroupSearchController::loadData()
{
    showActive();
    NetWorkTools::postRequest("group/rec", {{"type", "new"}},
                              {this,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   // The groups are added to those already held, so a second call
                                   // would extend the list rather than replace it.
                                   m_dataSource += record::list<GroupModel>(reply["data"]);
                                   // Set only by a successful answer, even one with no groups;
                                   // after a failure hasLoaded stays false and no end footer
                                   // appears.
                                   m_loaded = true;
                                   m_tableView->reloadData();
                                   m_tableView->setTableFooterView(endFooter());
                               }},
                              {this, [this](const RequestFailure &) { hiddenActive(); }});
    // Runs without waiting for the answer, so the table first shows what m_dataSource holds now;
    // the reload in the answer brings in the new rows.
    m_tableView->reloadData();
}

void GroupSearchController::searchAction()
{
    Analytics::event("Session_SearchGroup");
    open(route::Search{.type = 1});
}

void GroupSearchController::selectRow(int row)
{
    // The method is public, so a row from outside the table is checked too; a negative one or one
    // past the end opens nothing.
    if (row < 0 || row >= m_dataSource.size())
        return;
    openGroupByState(this, m_dataSource[row].group_id);
}
