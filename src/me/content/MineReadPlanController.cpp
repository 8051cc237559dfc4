/*
 * Shows two plan tables under a switch, of which m_type names the one in front. The joined plans
 * come in one request as sections, guarded by m_loadingJoined and retried from a failure footer;
 * the recommended ones come page by page through m_pager, starting with the first switch to them.
 * Both share a single empty view, so replies and switchHandler() look at m_type and at what has
 * loaded before they change it.
 */
#include "me/content/MineReadPlanController.h"

#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/SwitchControl.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "home/plans/PlanListCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double rowHeight = 113;
constexpr double headerHeight = 44;
constexpr int fullFirstPage = 10; // More than nine may have a page behind them.
constexpr QColor ongoingMarker = ui::rgb(0x3DD571);
constexpr QColor endedMarker = ui::rgb(0x999999);
constexpr QColor emptyText = ui::rgb(0xCCCCCC);

QList<PlanListModel> plansOf(const Value &list)
{
    QList<PlanListModel> plans;
    for (const Value &each : list.list())
        plans << PlanListModel::from(each);
    return plans;
}

} // namespace

MineReadPlanController::MineReadPlanController(const route::MineReadPlan &) {}

void MineReadPlanController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_switchControl = navigationBar().setTitleView(std::make_unique<SwitchControl>("参加的", "推荐的"));
    m_switchControl->setSize({174, 30});
    m_switchControl->onChange({this, [this](int index) { switchHandler(index); }});
    // Shared by both tables. It is a local, so the cell callbacks capture it by copy and can still
    // call it after viewDidLoad() has returned. Each row is given the m_type of the moment it is
    // built.
    const auto rowFor = [this](ui::TableView *table, const PlanListModel &plan) {
        auto *cell = table->dequeue<PlanListCell>();
        cell->setType("mine");
        cell->setInfoType(m_type);
        return cell->setModel(plan);
    };
    m_recommendTable = add<ui::TableView>(bounds());
    m_recommendTable->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_recommendTable->setSource(
        {.owner = this,
         .rows = [this](int) { return int(m_recommended.size()); },
         .height = [](ui::IndexPath) { return rowHeight; },
         .cell = [this, rowFor](ui::IndexPath at) { return rowFor(m_recommendTable, m_recommended[at.row]); },
         .select = [this](ui::IndexPath at) { openPlan(m_recommended[at.row]); }});
    // Both tables fill the same bounds; this one stays hidden until switchHandler() shows it,
    // matching the initial m_type of "join".
    m_recommendTable->setVisible(false);
    m_pager.attach(m_recommendTable, {.firstPageMinimum = fullFirstPage, .showsFailure = true},
                   {this, &MineReadPlanController::fetchRecommendPlan});

    m_joinTable = add<ui::TableView>(bounds());
    m_joinTable->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_joinTable->setPinsHeaders(false);
    m_joinTable->setSource(
        {.owner = this,
         .sections = [this] { return int(m_joined.size()); },
         .rows = [this](int section) { return int(m_joined[section].size()); },
         .height = [](ui::IndexPath) { return rowHeight; },
         .cell = [this,
                  rowFor](ui::IndexPath at) { return rowFor(m_joinTable, m_joined[at.section][at.row]); },
         .headerHeight = [](int) { return headerHeight; },
         .header = [this](int section) { return joinedHeader(section); },
         .footerHeight = [this](int section) { return section == 0 && m_joined.size() == 2 ? 10 : 0; },
         .select = [this](ui::IndexPath at) { openPlan(m_joined[at.section][at.row]); }});

    fetchPlanList();
    createNullViewWithSelectIndex(0);
}

ui::View *MineReadPlanController::joinedHeader(int section)
{
    auto *header = m_joinTable->dequeue<ui::View>(theme::white);
    // A dequeued header may still hold the marker, label and line of its last use; without this
    // they would pile up.
    header->removeAllSubviews();
    header->add({10, 15, 2, 12}, section == 0 ? ongoingMarker : endedMarker);
    header->add<ui::Label>({20, 0, header->width() - 30, headerHeight}, section == 0 ? "进行中" : "已结束",
                           ui::font(15), theme::darkText);
    header->add({10, headerHeight - ui::hairline, header->width() - 20, ui::hairline}, theme::line);
    return header;
}

// A failed load never says that the reader has joined nothing: the list says that it failed, and a tap on
// it asks again.
void MineReadPlanController::fetchPlanList()
{
    // exchange() sets the flag and returns its old value: the first call gets false and goes on, a
    // second one during the load gets true and leaves. Both callbacks have to clear the flag, or
    // the list could never be asked for again.
    if (std::exchange(m_loadingJoined, true))
        return;
    hud::showBusy("加载中", this);
    NetWorkTools::postRequest("plan/myplan", {{"type", "join"}},
                              {this,
                               [this](const Value &reply) {
                                   hud::hideBusy(this);
                                   m_loadingJoined = false;
                                   m_joinedFailed = false;
                                   removeFailureFooter(m_joinTable);
                                   // The old sections go only once a reply is here, so a failed
                                   // reload leaves the earlier plans in place.
                                   m_joined.clear();
                                   // The order of the keys is the order of the sections, and a key
                                   // missing from the reply makes no section.
                                   for (const char *key : {"reading", "over"})
                                       if (reply.has(key))
                                           m_joined << plansOf(reply[key]);
                                   if (!m_joined.isEmpty())
                                       hideNullView();
                                   else
                                       createNullViewWithSelectIndex(m_type == "join" ? 0 : 1);
                                   m_joinTable->reloadData();
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   hud::hideBusy(this);
                                   m_loadingJoined = false;
                                   // switchHandler() reads this flag, so coming back to this tab
                                   // after a failure does not bring up the empty view.
                                   m_joinedFailed = true;
                                   showFailureFooter(m_joinTable, {this, [this] { fetchPlanList(); }});
                                   if (m_type == "join")
                                       hideNullView();
                                   // A refusal has shown the backend's own message.
                                   if (failure.isTransport())
                                       hud::show("系统繁忙，请稍后再试");
                               }});
}

// The page moves on only when a page has come, so a failed one is asked for again.
void MineReadPlanController::fetchRecommendPlan()
{
    hud::showBusy("加载中", this);
    NetWorkTools::postRequest("plan/planlist", {{"page", QString::number(m_pager.page())}},
                              {&m_pager,
                               [this](const Value &reply) {
                                   hud::hideBusy(this);
                                   const QList<PlanListModel> page = plansOf(reply["data"]);
                                   // Read before accept(), which moves the pager on; afterwards
                                   // the first page could no longer be told from a later one.
                                   const bool isFirst = m_pager.isFirstPage();
                                   m_pager.accept(m_recommended, page);
                                   // The empty view is shared, so a reply that arrives while the
                                   // joined plans are in front leaves it alone. switchHandler()
                                   // sets it right on the next switch.
                                   if (isFirst && page.isEmpty() && m_type == "recommend")
                                       createNullViewWithSelectIndex(1);
                                   else if (isFirst && m_type == "recommend")
                                       hideNullView();
                                   // An empty first page has the empty view to say so; only an
                                   // empty later page gets this message.
                                   if (!isFirst && page.isEmpty())
                                       hud::show("没有更多数据");
                               }},
                              {&m_pager, [this](const RequestFailure &) {
                                   hud::hideBusy(this);
                                   m_pager.fail();
                                   // With no page loaded yet, an empty view would claim that there
                                   // are no recommendations, which a failure does not show.
                                   if (!m_pager.hasLoaded() && m_type == "recommend")
                                       hideNullView();
                               }});
}

void MineReadPlanController::switchHandler(int index)
{
    const bool isLeft = index == 0;
    m_type = isLeft ? "join" : "recommend";
    m_joinTable->setVisible(isLeft);
    m_recommendTable->setVisible(!isLeft);
    if (isLeft) {
        m_joined.isEmpty() && !m_joinedFailed ? createNullViewWithSelectIndex(0) : hideNullView();
        // Rows take m_type when they are built. If the joined plans arrived while the other tab
        // was in front, their rows were given "recommend", and this reload gives them "join".
        m_joinTable->reloadData();
        return;
    }
    // The first visit only starts the load, and the reply settles the empty view and the rows. The
    // flag is set before asking, so a second visit during the load does not refresh again.
    if (!m_hasRecommended) {
        m_hasRecommended = true;
        m_pager.refresh();
        return;
    }
    // An empty list counts as no recommendations only after a page has come; while the first one
    // is loading or has failed, the empty view stays away.
    m_recommended.isEmpty() && m_pager.hasLoaded() ? createNullViewWithSelectIndex(1) : hideNullView();
    m_recommendTable->reloadData();
}

bool MineReadPlanController::showsEmptyView() const
{
    return m_nullView && m_nullView->isVisible();
}

// Removes the view before it adds a new one, so there is at most one at a time. Index 0 has a
// picture above its text; index 1 has the text alone, at the same height.
void MineReadPlanController::createNullViewWithSelectIndex(int index)
{
    hideNullView();
    m_nullView = add({0, 140, width(), 68 + 54});
    // The view lies over the table, and ignoring touches keeps it from taking those meant for the
    // list.
    m_nullView->setTouches(Touches::Ignores);
    if (index == 0) {
        // The picture is centred: at a width of 375 its left edge is at (375 - 57) / 2 = 159. Its
        // height of 68 is where the label starts.
        auto *picture = m_nullView->add<ui::ImageView>({(width() - 57) / 2, 0, 57, 68}, "mine_nullJoinPlan");
        picture->setAccessibleName("mine_nullJoinPlan");
    }
    m_nullView->add<ui::Label>({0, 68, width(), 54}, index == 0 ? "未加入任何计划" : "暂时未有推荐计划",
                               ui::font(14), emptyText, Qt::AlignCenter);
}

void MineReadPlanController::hideNullView()
{
    if (m_nullView)
        m_nullView->removeFromSuperview();
    // Cleared together with the removal, so showsEmptyView() does not ask a view that is gone.
    m_nullView = nullptr;
}

void MineReadPlanController::openPlan(const PlanListModel &plan)
{
    // The server's addresses already carry a query, so "&os=ios" goes on as it is.
    push(route::WebPage{.url = plan.plan_info_url + "&os=ios", .planID = plan.plan_id});
}
