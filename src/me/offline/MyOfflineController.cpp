/*
 * Fills two tables from what CacheManage lists on the device, one for books and one for packs.
 * Both come from makeTable(), and each is bound to its own pair of lists, so a load replaces the
 * lists and then calls reloadData(). Loads start in viewWillAppear(), on a switch to the packs and
 * on two notifications, which are observed between viewDidAppear() and viewDidDisappear(). The
 * tables share one empty picture, so a load touches it only while its own tab is in front.
 */
#include "me/offline/MyOfflineController.h"

#include "foundation/Notifications.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/records/ReadHistoryModel.h"
#include "home/plans/BookwCell.h"
#include "me/offline/SelectedPackCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/storage/CacheManage.h"

namespace {

constexpr double headerHeight = 35;
constexpr double bagRowHeight = 115;
constexpr double packRowHeight = 110;
// Used instead of headerHeight for a section without entries, for which the header callback
// returns no view.
constexpr double noHeight = 0.01;

const List &listOf(const MyOfflineController::Lists &lists, int section)
{
    return section == 0 ? lists.downBookList : lists.bookList;
}

} // namespace

MyOfflineController::MyOfflineController(const route::MyOffline &)
{
    setTitle("我的离线");
}

void MyOfflineController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initTitleView("共读", "推荐");
    // Both tables must exist before viewWillAppear(), because the loads call reloadData() on them
    // without a check.
    m_selectTableView = makeTable(false);
    m_bagTableView = makeTable(true);
}

ui::TableView *MyOfflineController::makeTable(bool isBags)
{
    auto *table = add<ui::TableView>(bounds());
    table->setBackgroundColor(theme::background);
    table->setPinsHeaders(false);
    // A reference to the member, not a copy: the callbacks below keep it, and so see whatever
    // loadBags() or loadSelected() assigns later.
    const Lists &lists = isBags ? m_bags : m_selected;
    const QString titles[] = {"正在下载", "已经下载"};
    table->setSource(
        {.owner = this,
         .sections = [] { return 2; },
         .rows = [&lists](int section) { return int(listOf(lists, section).size()); },
         .height = [isBags](ui::IndexPath) { return isBags ? bagRowHeight : packRowHeight; },
         .cell = [table, isBags, &lists](ui::IndexPath at) -> ui::View * {
             const Value entry = listOf(lists, at.section).value(at.row);
             if (isBags) {
                 auto *cell = table->dequeue<BookwCell>();
                 cell->setModel(ReadHistoryModel::from(entry));
                 cell->setType(at.section == 0 ? BookwCell::Type::Downloading : BookwCell::Type::Downloaded);
                 return cell;
             }
             auto *cell = table->dequeue<SelectedPackCell>();
             // A pack's record lies under "data" in its entry, while a book's entry is the record
             // itself.
             cell->setModel(BookBagModel::from(entry["data"]));
             // Has to follow setModel(): setType() reads the pack's id and media to start the
             // polling or the size count.
             cell->setType(at.section == 0 ? SelectedPackCell::Downloading : SelectedPackCell::Downloaded);
             return cell;
         },
         .headerHeight =
             [&lists](int section) { return listOf(lists, section).isEmpty() ? noHeight : headerHeight; },
         .header = [this, table, titles, &lists](int section) -> ui::View * {
             return listOf(lists, section).isEmpty() ? nullptr : header(table, titles[section]);
         },
         .select =
             [this, isBags, &lists](ui::IndexPath at) {
                 const Value entry = listOf(lists, at.section).value(at.row);
                 if (isBags) {
                     const QString pbId = ReadHistoryModel::from(entry).pb_id;
                     // A book opens from either section, and the two flags tell the next page
                     // which one it was. A pack opens only from section 1; a tap on one that is
                     // still coming does nothing.
                     push(route::BookCollection{
                         .id = pbId, .isOffline = at.section == 1, .isDown = at.section == 0});
                 } else if (at.section == 1) {
                     push(route::PackDetail{.id = entry["data"]["id"].text()});
                 }
             }});
    return table;
}

ui::View *MyOfflineController::header(ui::TableView *table, const QString &title)
{
    auto *view = table->dequeue<ui::View>(theme::background);
    // A dequeued view may still hold the label of an earlier header, and the new title would be
    // drawn over it.
    view->removeAllSubviews();
    view->add<ui::Label>({14, 0, view->width() - 28, headerHeight}, title, ui::font(14), theme::lightText);
    return view;
}

void MyOfflineController::viewWillAppear()
{
    // The books are loaded whichever tab is in front, because switching to them shows m_bags as it
    // stands. The packs can wait, as switching to them loads them.
    loadBags();
    if (!m_showsBags)
        loadSelected();
}

void MyOfflineController::viewDidAppear()
{
    NotificationCenter::observe(notice::TaskFinishNotification,
                                {&m_observers, [this](const Notification &) { loadBags(); }});
    NotificationCenter::observe(notice::SelectPackNotification,
                                {&m_observers, [this](const Notification &) { loadSelected(); }});
}

void MyOfflineController::viewDidDisappear()
{
    // viewDidAppear() registers both observers anew each time, so without this every return to the
    // page would add another pair and repeat the loads.
    m_observers.dropCallbacks();
}

void MyOfflineController::loadBags()
{
    const OfflineItems items = CacheManage::getAllBooklist();
    m_bags = {items.down, items.finish};
    // Books can reload behind the packs' tab, for example when a download finishes; the empty
    // picture then has to go on describing the packs.
    if (m_showsBags)
        showEmptyState(m_bags);
    m_bagTableView->reloadData();
}

void MyOfflineController::loadSelected()
{
    const OfflineItems items = CacheManage::getAllSelectedPack();
    m_selected = {items.down, items.finish};
    if (!m_showsBags)
        showEmptyState(m_selected);
    m_selectTableView->reloadData();
}

void MyOfflineController::sendBackTitleAction(bool isLeft)
{
    // Set before the rest, since loadSelected() reads it to decide whether the empty picture is
    // its to change.
    m_showsBags = isLeft;
    m_bagTableView->setVisible(isLeft);
    m_selectTableView->setVisible(!isLeft);
    if (isLeft)
        showEmptyState(m_bags);
    else
        loadSelected();
}

// At most one picture at a time, over the tab in front.
void MyOfflineController::showEmptyState(const Lists &lists)
{
    m_showsEmpty = lists.isEmpty();
    if (m_showsEmpty)
        showNullViewWithImage("mine_null_offline");
    else
        hiddenNullView();
}
