/*
 * Loads the plans page by page into the list that the table view itself holds. The pager decides
 * when fetchPlanList runs, and each request ends in accept() through showPlans or in fail(). A
 * tapped plan comes back through selectBlock and opens as a web page.
 */
#include "home/planlist/PlanlistController.h"

#include "foundation/widgets/Messages.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"

namespace {

// A first page of this many plans may have another behind it; after that any page but an empty one may.
constexpr int fullFirstPage = 10;
const char *const failureText = "共读计划没有加载出来，下拉重试";

} // namespace

PlanlistController::PlanlistController(const route::PlanList &)
{
    setTitle("共读计划列表");
}

void PlanlistController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<PlanlistTableView>(bounds());
    m_table->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_table->selectBlock = {this, &PlanlistController::openPlan};
    m_pager.attach(m_table, {.pullsToRefresh = true, .firstPageMinimum = fullFirstPage},
                   {this, &PlanlistController::fetchPlanList});
    m_pager.refresh();
}

void PlanlistController::fetchPlanList()
{
    // The page number goes out as text and just as the pager counts it, with no shift.
    NetWorkTools::postRequest("plan/planlist", {{"page", QString::number(m_pager.page())}},
                              {&m_pager, [this](const Value &reply) { showPlans(reply); }},
                              {&m_pager, [this](const RequestFailure &) {
                                   // The failure text is for an empty screen only; plans already
                                   // listed stay in view without it.
                                   if (m_table->plans().isEmpty())
                                       showNullViewWithText(failureText);
                                   m_pager.fail();
                               }});
}

void PlanlistController::showPlans(const Value &reply)
{
    hiddenNullText();
    QList<PlanListModel> page;
    for (const Value &each : reply["data"].list())
        page.append(PlanListModel::from(each));
    // Read before accept(), so that it speaks of the page just received.
    const bool isFirst = m_pager.isFirstPage();
    // plans() is the table's own list, which the pager updates in place; no second copy is kept
    // here.
    m_pager.accept(m_table->plans(), page);
    // An empty first page means that there are no plans, so the table shows its empty state, and a
    // first page with plans clears it. An empty later page only means the end of the list, so a
    // brief message is enough.
    if (isFirst)
        m_table->setEmptyStateShown(page.isEmpty());
    else if (page.isEmpty())
        hud::show("没有更多数据");
}

void PlanlistController::openPlan(const PlanListModel &plan)
{
    // The server's addresses already carry a query, so "&os=ios" goes on as it is.
    push(route::WebPage{.url = plan.plan_info_url + "&os=ios", .planID = plan.plan_id});
    // Type "1" is counted as one event, and every other type as the second.
    Analytics::event(plan.plan_type == "1" ? "Home_TavroPlan" : "Home_PersonPlan");
}
