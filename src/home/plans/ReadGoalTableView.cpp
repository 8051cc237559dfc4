/*
 * Lists a plan's packs and opens the one that is tapped. The table reads m_packs through the
 * callbacks of its source, so code that changes the list through packs() must reload the table
 * itself. An opened pack page gets a callback that marks the same shared pack object as checked in
 * and reloads the rows.
 */
#include "home/plans/ReadGoalTableView.h"

#include "home/plans/ReadCell.h"
#include "navigation/BaseController.h"
#include "platform/standins/Analytics.h"
#include "services/session/SaveInfo.h"

ReadGoalTableView::ReadGoalTableView()
{
    // Grey under its rows, as the past books beside it.
    setBackgroundColor(theme::background);
    setTableFooterView(std::make_unique<ui::View>());
    setSource({.owner = this,
               .rows = [this](int) { return int(m_packs.size()); },
               .height = [](ui::IndexPath) { return ReadCell::rowHeight; },
               .cell = [this](ui::IndexPath at) { return dequeue<ReadCell>()->setBagModel(m_packs[at.row]); },
               .select = [this](ui::IndexPath at) { openPack(at.row); }});
}

void ReadGoalTableView::setBookBagArray(const PlanPacks &packs)
{
    // Copies the pointers and not the packs, so the models stay shared with the caller.
    m_packs = packs;
    reloadData();
}

void ReadGoalTableView::openPack(int row)
{
    if (row < 0 || row >= m_packs.size() || !m_packs[row])
        return;
    const std::shared_ptr<BookBagModel> pack = m_packs[row];
    if (pack->plan_type == "1")
        Analytics::event("BookBag");
    else if (pack->plan_type == "2")
        Analytics::event("Home_perPlanback");
    // Logged before the checks below, so a tap counts even if no page opens.
    Analytics::event("read_planCollection_historyClicked", pack->bookBag_id);
    BaseController *screen = screenOf(this);
    if (!screen || pack->bookBag_id.isEmpty())
        return;
    // The list may go while the pack page is open; the pack lives on with the callback.
    screen->push(route::BookPack{.id = pack->bookBag_id,
                                 .title = pack->plan_name,
                                 .planId = pack->plan_id,
                                 .onCheckIn = {this, [this, pack] {
                                                   SaveInfo::checkUp();
                                                   // ReadCell compares this with "1" to choose the
                                                   // checked badge, so it must be set before the
                                                   // reload.
                                                   pack->is_qian = "1";
                                                   reloadData();
                                               }}});
}
