/*
 * Waits for the configuration to name page types, then builds one table for each, with a tab bar
 * when there are two or more. m_pages holds each page's table and data, and m_selectIndex says
 * which page the loads serve. A stored reply is shown first and the network's follows; both go
 * through handleData, which finds the page by type, fills it and reloads its table. The plan card
 * opens the intro over the window, and the intro's blocks lead back here to close it, join the
 * plan or explain it.
 */
#include "discover/tab/DiscoverNewController.h"

#include "discover/intro/ReadView.h"
#include "discover/tab/DiscoverNewHeaderView.h"
#include "discover/tab/DiscoverRecplanCell.h"
#include "discover/tab/DiscoverTableViewCell.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PagedTabs.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"

namespace {

constexpr double W = ui::screenWidth;
constexpr double toolbarHeight = 40;
constexpr double planCardHeight = 320;
constexpr double blockGap = 10;
// A height too small to see, for the empty plan row, the first header and the footers.
constexpr double noRoom = 0.01;
constexpr double typePollSeconds = 0.5;
constexpr char freePlanId[] = "1";
const char *const failureText = "发现页没有加载出来，下拉重试";

ui::TabButtons::Style toolbarStyle()
{
    return {.height = toolbarHeight,
            .buttonWidth = 75,
            .edge = 25,
            .font = ui::font(16),
            .selectedFont = ui::boldFont(17),
            .color = ui::rgb(0x878CA2),
            .selectedColor = ui::rgb(0x17C052),
            .background = ui::rgb(0xFAFAFA),
            .underline = {65, 1.5},
            .underlineColor = ui::rgb(0x3DD571),
            .hairline = theme::line};
}

} // namespace

DiscoverNewController::DiscoverNewController() = default;
DiscoverNewController::~DiscoverNewController()
{
    // The intro hangs in the window and not in this screen's view, so it has to be taken down here
    // or it would stay behind.
    if (m_readView)
        m_readView->removeFromSuperview();
}

// A type without an event gives an empty string, and barItemAction then reports nothing.
QString DiscoverNewController::pageEvent(const QString &type)
{
    if (type == "recommend")
        return "Discover_Recommend";
    if (type == "best_plan")
        return "Discover_Gongdu";
    return {};
}

// Build

void DiscoverNewController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initNavigationBar();
    // The pages are built once, either here or from the polling, as soon as readTypes has found a
    // type.
    if (readTypes())
        buildPages();
    else
        Clock::after(typePollSeconds, {this, &DiscoverNewController::delayloadFindData});
}

void DiscoverNewController::viewWillAppear()
{
    // The bar's shadow is hidden only while this tab shows; viewWillDisappear brings it back for
    // the others.
    hiddenShadowImage(true);
}

void DiscoverNewController::viewWillDisappear()
{
    hiddenShadowImage(false);
}

void DiscoverNewController::initNavigationBar()
{
    auto search = std::make_unique<ui::Button>("搜索书籍、群组、书友和随笔", ui::font(13), ui::rgb(0x999999));
    search->setFrame({0, 0, W - 20, 30});
    search->setCornerRadius(3);
    search->setBackgroundColor(ui::rgb(0xE8E8E8));
    search->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (W > 320) {
        search->setImage("session_search_gray");
        search->setImagePlacement(Qt::LeftEdge, 10);
        search->setContentInsets({15, 0, 0, 0});
    } else {
        search->setContentInsets({15, 0, 0, 0});
    }
    search->setObjectName("discover_search");
    search->onTap({this, &DiscoverNewController::searchAction});
    // The scan button sits inside the search button, placed from its right end, so the search
    // frame must be set first. On a screen 375 wide the search button is 355 wide and the scan
    // button starts at 320.
    auto *scan = search->add<ui::Button>({search->width() - 35, 0, 30, 30}, "session_saoyisao");
    scan->setObjectName("discover_scan");
    scan->onTap({this, &DiscoverNewController::scanAction});
    navigationBar().setTitleView(std::move(search));
}

bool DiscoverNewController::readTypes()
{
    const List types = ConfigModel::shareInstance().findArr();
    // Pages are appended, so this may run again only while it has found none; a second run after a
    // success would double them.
    for (const Value &each : types)
        m_pages.push_back({.type = each["type"].text(), .title = each["title"].text(), .info = each});
    return !m_pages.empty();
}

// Until the configuration names some types there is nothing to build.
void DiscoverNewController::delayloadFindData()
{
    if (!readTypes()) {
        Clock::after(typePollSeconds, {this, &DiscoverNewController::delayloadFindData});
        return;
    }
    buildPages();
}

void DiscoverNewController::buildPages()
{
    // At least one page exists here, since both callers check readTypes first. A single page gets
    // no tab bar and starts at the top.
    const int n = pageCount();
    const double top = n >= 2 ? toolbarHeight : 0;
    if (n >= 2) {
        QStringList titles;
        for (const Page &page : m_pages)
            titles << page.title;
        m_toolbar = add<ui::TabButtons>({0, 0, W, toolbarHeight}, titles, toolbarStyle());
    }
    m_pagedTabs = add<ui::PagedTabs>({0, top, W, height() - top});
    m_pagedTabs->setBackgroundColor(theme::background);
    for (int i = 0; i < n; ++i) {
        auto *table = m_pagedTabs->addPage<ui::TableView>();
        table->setBackgroundColor(theme::background);
        table->setShowsScrollIndicator(false);
        table->setAlwaysBounceVertical(true);
        table->setPinsHeaders(false);
        // Each section holds one row, whose line runs the full width as the last of its section.
        table->setSeparator(theme::line, 0);
        // Section 0 is the plan card and section s shows block s - 1, so three blocks make four
        // sections and the last shows blocks[2]. The functions keep the index i and read m_pages
        // afresh on each call, so they see what handleData stored last.
        table->setSource({.owner = this,
                          .sections = [this, i] { return 1 + int(m_pages[i].blocks.size()); },
                          .rows = [](int) { return 1; },
                          .height =
                              [this, i](ui::IndexPath at) {
                                  const Page &page = m_pages[i];
                                  // Without a plan the row shrinks but stays, so that the blocks
                                  // keep their section numbers.
                                  if (at.section == 0)
                                      return page.recPlan.dict().isEmpty() ? noRoom : planCardHeight;
                                  return page.blocks.value(at.section - 1).channelHeight();
                              },
                          .cell = [this, i, table](ui::IndexPath at) -> ui::View * {
                              const Page &page = m_pages[i];
                              if (at.section == 0) {
                                  auto *cell = table->dequeue<DiscoverRecplanCell>()->setData(page.recPlan);
                                  // Set each time, because the table may hand out a new cell or a
                                  // reused one.
                                  cell->ClickRecPlanBlock = {this, &DiscoverNewController::showReadView};
                                  return cell;
                              }
                              return table->dequeue<DiscoverTableViewCell>()->setModel(
                                  page.blocks.value(at.section - 1));
                          },
                          .headerHeight = [](int section) { return section == 0 ? noRoom : blockGap; },
                          .footerHeight = [](int) { return noRoom; }});
        addRefreshHeader(table, {this, &DiscoverNewController::loadData});
        m_pages[i].table = table;
    }
    m_pagedTabs->setTabs(m_toolbar);
    m_pagedTabs->didSettleOnPage = {this, &DiscoverNewController::barItemAction};
    // The stored reply fills the first page while the request is still on its way.
    loadCacheData();
    loadData();
}

// Load

void DiscoverNewController::loadCacheData()
{
    const Value cache = CacheManage::discoverResponse();
    // Reads the selected page without a range check, so pages must exist and m_selectIndex must be
    // valid.
    const QString type = m_pages[m_selectIndex].type;
    if (cache.has(type))
        handleData(cache[type], type);
}

// The reply is stored as the app's, whether or not the tab is still there to show it.
void DiscoverNewController::loadData()
{
    if (m_pages.empty())
        return;
    const QString type = m_pages[m_selectIndex].type;
    ui::TableView *table = m_pages[m_selectIndex].table;
    // The success callback belongs to the app and can outlive this screen; the QPointer turns null
    // when the screen is destroyed, and then only the storing is done. The type is copied, as the
    // reader may have changed tabs before the reply comes.
    const QPointer<DiscoverNewController> screen = this;
    showActive();
    NetWorkTools::postRequest("find/block", {{"type", type}},
                              {app(),
                               [screen, type](const Value &reply) {
                                   const Value data = reply["data"];
                                   if (screen) {
                                       screen->hiddenActive();
                                       screen->handleData(data, type);
                                   }
                                   // A reply without data is not stored, so it does not replace an
                                   // earlier one that had some.
                                   if (!data.isNull())
                                       CacheManage::cacheDiscoverResponse(data, type);
                               }},
                              {this, [this, table, type](const RequestFailure &) {
                                   // The table was captured at the request, so the right header
                                   // stops even when another tab is selected by now.
                                   hiddenActive();
                                   headerEndRefresh(table);
                                   // A page that has nothing to show, not even from the cache, says so.
                                   if (m_pages[m_selectIndex].type == type && !m_pages[m_selectIndex].handled)
                                       showNullViewWithText(failureText);
                               }});
}

void DiscoverNewController::handleData(const Value &data, const QString &type)
{
    // The reply goes to the page of its type, not to the selected one. If no page has the type,
    // page 0 takes it; if several have it, the last does.
    int index = 0;
    for (int i = 0; i < pageCount(); ++i)
        if (m_pages[i].type == type)
            index = i;
    Page &page = m_pages[index];

    // Each reply, stored or fresh, gets a new header view; the table takes ownership and
    // page.header keeps a pointer to it.
    auto header = std::make_unique<DiscoverNewHeaderView>();
    header->setFrame({0, 0, W, DiscoverNewHeaderView::headerHeight(W)});
    header->ClickIconBlock = {this, &DiscoverNewController::iconTapped};
    header->setBannerList(data["banner"]);
    header->setIconList(data["icons"]);
    page.header = page.table->setTableHeaderView(std::move(header));

    // Anything but a dictionary becomes an empty one, which the height function reads as no plan.
    page.recPlan = data["tavro_plan"].isDict() ? data["tavro_plan"] : Value(Dict{});
    page.blocks = record::list<ChannelModel>(data["blocks"]);
    // A stored reply counts as handled too, so a failed request after it shows no failure text.
    page.handled = true;
    // The failure text belongs to the page in view, so data for another page leaves it alone.
    if (index == m_selectIndex)
        hiddenNullText();
    page.table->reloadData();
    headerEndRefresh(page.table);
}

// Act: the pages

void DiscoverNewController::barItemAction(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    // Set before the loads below, which take their page from it.
    m_selectIndex = index;
    Page &page = m_pages[index];
    if (page.handled)
        hiddenNullText();
    // The test is for blocks and not for handled, so a page whose reply had no blocks is asked for
    // again at each visit.
    if (page.blocks.isEmpty()) {
        loadCacheData();
        loadData();
    }
    page.table->reloadData();
    CustomLog::info("typeinfo==========" + CustomLog::describe(page.info));
    if (const QString event = pageEvent(page.type); !event.isEmpty())
        Analytics::event(event);
}

void DiscoverNewController::searchAction()
{
    present(route::SessionSearch{.type = 4});
    Analytics::event("Discover_Search");
}

void DiscoverNewController::scanAction()
{
    push(route::Capture{});
    Analytics::event("Discover_QRScan");
}

// The icon's type picks the action; a type not named here does nothing.
void DiscoverNewController::iconTapped(const Value &icon)
{
    const QString type = icon["type"].text();
    if (type == "day_check") {
        push(route::DiaryCheck{});
        Analytics::event("Discover_Recommend_check");
    } else if (type == "h5") {
        const QString address = icon["more_data"].text();
        // Only an http address opens a page, but the tap is reported with its address either way.
        if (addresses::isHttp(QUrl(address)))
            push(route::WebPage{.url = address, .addUserID = true});
        Analytics::event("Discover_Gongdu_all", address);
    } else if (type == "find_rec") {
        push(route::Articles{});
    }
}

// Act: the co-reading intro

void DiscoverNewController::showReadView()
{
    // One intro at a time: a second tap on the card changes nothing while it is open.
    if (m_readView)
        return;
    // Added to the window so that it covers more than this screen; the black at 0.6 lets what lies
    // beneath show through.
    m_readView = ui::keyWindow().add<ReadView>(ui::screenBounds());
    m_readView->setBackgroundColor(ui::rgb(0x000000, 0.6));
    m_readView->planDescBlock = {this, [this] {
                                     // The intro closes first, or it would cover the page that is
                                     // pushed next.
                                     closeReadView();
                                     readPlanIntroHandler();
                                 }};
    m_readView->joinPlanBlock = {this, [this] {
                                     // The intro stays open until the reply succeeds, so after a
                                     // failure the reader can press the button again.
                                     joinTavroRead();
                                     Analytics::event("Discover_Recommend_join_read");
                                 }};
    m_readView->closeViewBlock = {this, [this] {
                                      closeReadView();
                                      Analytics::event("Discover_Recommend_join_close");
                                  }};
}

void DiscoverNewController::closeReadView()
{
    if (m_readView)
        m_readView->removeFromSuperview();
    // Cleared so that showReadView can open the intro again.
    m_readView = nullptr;
}

// The home tab asks for its cards again, as the app's, once the plan is joined.
void DiscoverNewController::joinTavroRead()
{
    NetWorkTools::postRequest("plan/freejoin", {{"plan_id", freePlanId}},
                              {this,
                               [this](const Value &) {
                                   // Posted before the check below, so the notice goes out even if
                                   // the reader closed the intro while the request ran.
                                   NotificationCenter::post(notice::RefreshAgain);
                                   if (!m_readView)
                                       return;
                                   closeReadView();
                                   // Asks for the selected page again, since joining may have
                                   // changed its plan card.
                                   loadData();
                               }},
                              {this, [](const RequestFailure &) {}});
}

void DiscoverNewController::readPlanIntroHandler()
{
    // The host is read at the time of the tap, not kept from an earlier load.
    push(route::WebPage{.url = SaveInfo::getHost() + "/m/share/osexplain"});
}
