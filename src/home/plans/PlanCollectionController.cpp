/*
 * Runs the page of one plan: a head with the book and action buttons, then two tabs for the plan's
 * packs and its past books. Each list has its own pager, which calls a fetch method; the reply
 * goes to the matching show method, which updates the texts around the list and hands the new
 * items to the pager's accept(). The packs load at once, the past books when their page first
 * settles. A restart goes round the pager and sets the pack list directly.
 */
#include "home/plans/PlanCollectionController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "home/plans/MarkSelectedView.h"
#include "home/plans/PastBookTableView.h"
#include "home/plans/PlanHeadView.h"
#include "home/plans/RestartPlanView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PagedTabs.h"
#include "services/network/NetWorkTools.h"
#include "sharing/cards/QRCodeSpreadView.h"

namespace {

constexpr double tabHeight = 40;
constexpr int packsPerPage = 10;
const char *const helpTitle = "帮助";
const char *const chatTitle = "书友交流";
const char *const restartTitle = "重启共读";

} // namespace

PlanCollectionController::PlanCollectionController(const route::PlanCollection &route)
{
    // A route carries either the full plan record or just an id and a name, enough for the
    // requests and the title here.
    if (route.plan) {
        m_plan = *route.plan;
    } else {
        m_plan.plan_id = route.id;
        m_plan.plan_name = route.name;
    }
}

QList<std::pair<QString, QString>> PlanCollectionController::actionButtons(const QString &chatCode,
                                                                           const QString &isStress)
{
    // The titles are also the keys by which planMoreFunction() tells the buttons apart, so both
    // places use the same constants. An empty chat code with isStress "1" gives help and restart,
    // in that order.
    QList<std::pair<QString, QString>> buttons{{helpTitle, "interactive_help"}};
    if (!chatCode.isEmpty())
        buttons.append(std::pair<QString, QString>{chatTitle, "interactive_chat"});
    if (isStress == "1")
        buttons.append(std::pair<QString, QString>{restartTitle, "interactive_restart"});
    return buttons;
}

PlanPacks PlanCollectionController::packsOf(const Value &reply)
{
    // Gathered into a set first, so that each pack is looked up without scanning the list again,
    // and an id listed twice does no harm.
    QSet<QString> checked;
    for (const Value &id : reply["check"].list())
        checked.insert(id.text());
    PlanPacks packs;
    for (const Value &each : reply["data"].list()) {
        auto pack = std::make_shared<BookBagModel>(BookBagModel::from(each));
        // Set for every pack, whatever the record itself held: with "check" naming only 7, pack 7
        // gets "1" and pack 8 gets "0".
        pack->is_qian = checked.contains(pack->bookBag_id) ? "1" : "0";
        packs.append(pack);
    }
    return packs;
}

// Build

void PlanCollectionController::viewDidLoad()
{
    const double W = ui::screenWidth;
    // Tabs and page together fill the screen once the head has scrolled away: at a height of 667
    // the page gets 627 and the tabs 40.
    const double listHeight = height() - tabHeight;
    setBackgroundColor(theme::background);
    setTitle(m_plan.plan_name);

    m_table = add<RecognizeSimultaneousTableView>(bounds());
    m_table->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_table->setPinsHeaders(false);
    m_head = m_table->setTableHeaderView(std::make_unique<PlanHeadView>());
    m_head->buttonTapped = {this, &PlanCollectionController::planMoreFunction};
    m_tabs = m_table->content()->add(std::make_unique<MarkSelectedView>(QStringList{"共读目标", "往期历史"}));

    m_pages = m_table->content()->add<ui::PagedTabs>({0, 0, W, listHeight});
    m_pages->setBackgroundColor(theme::background);
    m_pages->setAnimatesTaps(false);
    // The order of the pages must match the tab titles: index 0 is the packs and index 1 the past
    // books, which pageSettled() and logTab() rely on.
    m_packList = m_pages->addPage<ReadGoalTableView>();
    m_bookList = m_pages->addPage<PastBookTableView>();
    m_pages->setTabs(m_tabs);
    m_pages->didTapTab = {this, &PlanCollectionController::logTab};
    m_pages->didSettleOnPage = {this, &PlanCollectionController::pageSettled};

    // The outer table has a single row and header. Both return the views built above instead of
    // dequeued ones, so the two lists keep their state.
    m_table->setSource({.owner = this,
                        .rows = [](int) { return 1; },
                        .height = [this](ui::IndexPath) { return height() - tabHeight; },
                        .cell = [this](ui::IndexPath) -> ui::View * { return m_pages; },
                        .headerHeight = [](int) { return tabHeight; },
                        .header = [this](int) -> ui::View * { return m_tabs; }});

    // A plan that has not begun has no packs yet, and says so.
    m_packs.attach(m_packList, {.fullPage = packsPerPage, .emptyHint = true},
                   {this, &PlanCollectionController::fetchBookBagList});
    // A month group at a time: only an empty page is the last, and it says so.
    m_books.attach(m_bookList, {.endMark = PagerRules::EndMark::NoMoreData},
                   {this, &PlanCollectionController::fetchPostBookInfo});
    // Comes last because the reply writes to the head and the pack list, which have to exist by
    // then.
    m_packs.refresh();
}

// Load: the packs

// A list keeps its footer through a failure, so that a pull asks for the same page again.
void PlanCollectionController::failed(Pager &pager)
{
    pager.fail();
    // This is the case of a failed first load, where no page has come yet.
    if (!pager.hasLoaded())
        pager.resume();
}

void PlanCollectionController::fetchBookBagList()
{
    Dict parameters{{"plan_id", m_plan.plan_id}, {"page", m_packs.page()}};
    // Sent only when known; a plan opened by id and name alone goes without it.
    if (!m_plan.pb_id.isEmpty())
        parameters["pb_id"] = m_plan.pb_id;
    // The success and failure paths both hide this spinner.
    hud::showBusy({}, this);
    NetWorkTools::postRequest("book/packlist", parameters,
                              {&m_packs, [this](const Value &reply) { showPacks(reply); }},
                              {&m_packs, [this](const RequestFailure &) {
                                   hud::hideBusy(this);
                                   failed(m_packs);
                               }});
}

void PlanCollectionController::showPacks(const Value &reply)
{
    hud::hideBusy(this);
    m_head->setBook(reply["book_data"]);
    const Value relevant = reply["plan_relevant"];
    m_chatCode = relevant["plan_qrcode_img"].text();
    m_helpUrl = relevant["help_document"].text();
    m_head->setDate(relevant["plan_date"].text());
    // The buttons are made once, from a first page. Later replies still refresh the chat code and
    // help address, which are read only when a button is tapped.
    if (m_packs.isFirstPage() && m_head->buttons().isEmpty())
        m_head->setButtons(actionButtons(m_chatCode, relevant["is_stress"].text()));
    // accept() is given the list's own packs by reference, so the new page lands in the storage
    // that the list draws from.
    m_packs.accept(m_packList->packs(), packsOf(reply));
}

// Load: the past books, which count their pages from 0

void PlanCollectionController::fetchPostBookInfo()
{
    showActive();
    // The pager's page 1 asks the service for page 0, and its page 2 for page 1.
    NetWorkTools::postRequestCode("find/bookList",
                                  {{"page", m_books.page() - 1}, {"plan_id", m_plan.plan_id}},
                                  {&m_books, [this](const Value &reply) { showBooks(reply); }},
                                  {&m_books, [this](const RequestFailure &) {
                                       hiddenActive();
                                       failed(m_books);
                                   }});
}

void PlanCollectionController::showBooks(const Value &reply)
{
    hiddenActive();
    m_isUnlock = reply["is_unlock"].flag();
    m_bookData = reply["book"];
    // The link's name and address are set before accept(), so they are in place when the table
    // next reads its rows.
    m_bookList->setSd_name(reply["sd_name"].text());
    m_bookList->setSd_href(reply["sd_url"].text());
    m_books.accept(m_bookList->groups(), pastbooks::monthGroups(m_bookData));
    // A locked history shows the page that came but asks for no more. Stopping after accept()
    // gives the lock the last word on paging.
    if (!m_isUnlock)
        m_books.stop();
}

// Act: the head's buttons

void PlanCollectionController::planMoreFunction(ui::Button *button)
{
    const QString title = button->title();
    if (title == helpTitle)
        push(route::WebPage{.url = m_helpUrl});
    else if (title == chatTitle)
        QRCodeSpreadView::showWithQRCode(m_chatCode);
    else if (title == restartTitle)
        restartPlan(button);
}

// The restart replaces the packs with the first page of the new run, and ends their paging.
void PlanCollectionController::restartPlan(ui::Button *button)
{
    // Keeps a second tap from sending another restart while this one is under way; both outcomes
    // enable the button again.
    button->setEnabled(false);
    // The button may be gone when the reply arrives, so it is held by a guarded pointer and tested
    // before use.
    const QPointer<ui::Button> tapped = button;
    NetWorkTools::postRequest("planuser/plan_resume", {{"plan_id", m_plan.plan_id}},
                              {this,
                               [this, tapped](const Value &reply) {
                                   m_head->setBook(reply["book_data"]);
                                   m_head->setDate(reply["plan_relevant"]["plan_date"].text());
                                   // Paging ends before the new packs are set, so a pull can't
                                   // append a further page to them.
                                   m_packs.stop();
                                   m_packList->setBookBagArray(packsOf(reply));
                                   if (tapped)
                                       tapped->setEnabled(true);
                                   RestartPlanView *modal = RestartPlanView::show();
                                   // The callback belongs to the modal and captures nothing, so it
                                   // doesn't depend on this screen still being there.
                                   modal->goHomeBlock = {modal, [] {
                                                             NotificationCenter::post(notice::restartPlan);
                                                             NotificationCenter::post(notice::EventRootTabBar,
                                                                                      {.object = "0"});
                                                         }};
                               }},
                              {this, [tapped](const RequestFailure &) {
                                   if (tapped)
                                       tapped->setEnabled(true);
                               }});
}

// Act: tabs and pager

ui::ScrollView *PlanCollectionController::contentScrollView() const
{
    return m_pages->scroller();
}

void PlanCollectionController::selectTab(int index)
{
    // A tapped tab is logged through didTapTab; a change made from code is logged here.
    logTab(index);
    m_pages->selectPage(index, false);
}

// The events are named the other way round, as the service counts them.
void PlanCollectionController::logTab(int index)
{
    Analytics::event(index == 0 ? "read_planCollection_history" : "read_planCollection_goal");
}

// The past books load the first time their page shows.
void PlanCollectionController::pageSettled(int index)
{
    // The index is tested first, so settling on the packs doesn't use up the flag. The exchange
    // clears it before the load starts, so coming back to the tab doesn't load the books again,
    // even after a failure.
    if (index == 1 && std::exchange(m_canRefreshBooklist, false))
        m_books.refresh();
}
