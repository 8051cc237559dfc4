/*
 * Runs the tab of community notes: a bar with follow, search, scan and message buttons over a row
 * of feeds that can be paged sideways. viewDidLoad builds the bar, then the feeds, then shows feed
 * 0. Choosing or swiping to a page ends in showFeed, which sets the current index and starts a
 * load if that feed is empty. Each feed has its own table and pager, and the pager calls loadPage
 * with the feed's index. The unread badge is drawn anew from the message store on each appearance
 * and push prompt.
 */
#include "circle/feed/SessionController.h"

#include "circle/feed/TavroSegmentView.h"
#include "circle/note/NoteListTableView.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PagedTabs.h"
#include "services/bridges/PushServer.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/DBManager.h"

#include <cmath>

namespace {

constexpr double W = ui::screenWidth;

} // namespace

SessionController::SessionController()
{
    setTitle("圈子");
}

SessionController::~SessionController() = default;

void SessionController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    PushServer::pushServerPromptAdd(this, [this] { createBagdeView(); });
    // The bar comes before the feeds, and showFeed last, because it needs the pages and the feed
    // entries that buildFeeds makes.
    buildBar();
    // Refreshes the feed that is current when the notice comes; the others keep what they hold.
    NotificationCenter::observe(notice::RefreshNoteListNotification, {this, [this] { loadNewData(); }});
    NotificationCenter::observe(notice::ExchangeNote, {this, [] {}});
    buildFeeds();
    showFeed(0);
}

void SessionController::viewWillAppear()
{
    hiddenShadowImage(true);
    // Messages may have been read on another screen since the last appearance, so the badge is
    // counted again.
    createBagdeView();
}

void SessionController::viewWillDisappear()
{
    hiddenShadowImage(false);
}

void SessionController::buildBar()
{
    ui::NavigationBar &bar = navigationBar();
    auto *addFriend = bar.setLeftItem(std::make_unique<ui::Button>("session_adduser_bottom"));
    addFriend->setSize({44, 44});
    addFriend->setObjectName("add_follow");
    addFriend->onTap({this, [this] {
                          push(route::AddFollow{});
                          Analytics::event("Session_AddFollower");
                      }});

    m_messages = bar.setRightItem(std::make_unique<BadgeButton>("session_notice_bottom"));
    m_messages->setSize({44, 44});
    m_messages->setFilledBadge(18, ui::font(12), ui::rgb(0xF74C31), theme::white);
    m_messages->setObjectName("messages");
    m_messages->onTap({this, [this] { openMessages(); }});

    auto search = std::make_unique<ui::Button>("搜索书籍、群组和随笔", ui::font(13), theme::lightText);
    // Leaves room for a 44 point button on each side and the gaps around them: a 375 point screen
    // gives 375 - 88 - 32 - 16 = 239.
    search->setFrame({0, 0, W - 2 * 44 - 2 * 16 - 16, 30});
    search->setBackgroundColor(theme::background);
    search->setCornerRadius(3);
    search->setImage("session_search_gray");
    search->setImagePlacement(Qt::LeftEdge, 6);
    search->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The right inset of 35 keeps the text clear of the scan button, which starts 35 points from
    // that edge.
    search->setContentInsets({10, 0, 35, 0});
    search->onTap({this, [this] {
                       present(route::SessionSearch{.type = 4});
                       Analytics::event("Session_Search");
                   }});
    // The scan button lies inside the search button and has its own tap, so it opens the camera
    // screen and not the search.
    auto *scan = search->add<ui::Button>({search->width() - 35, 0, 30, 30}, "session_saoyisao");
    scan->setObjectName("scan");
    scan->onTap({this, [this] {
                     push(route::Capture{});
                     Analytics::event("Session_2Dcode");
                 }});
    // Ownership passes to the bar here, so `search` is empty afterwards and must be set up in full
    // before this line.
    bar.setTitleView(std::move(search));
}

void SessionController::buildFeeds()
{
    List types = ConfigModel::shareInstance().note_config();
    // The type is what loadPage sends to name the feed, so an entry without one could not be asked
    // for.
    types.removeIf([](const Value &entry) { return entry["type"].text().isEmpty(); });
    // One feed always exists after this, which keeps m_feeds[m_current] valid in loadNewData and
    // loadMoreData.
    if (types.isEmpty())
        types = {Dict{{"type", "rec"}, {"title", "随笔"}}};

    m_segment = add<TavroSegmentView>({0, 0, W - 64, TavroSegmentView::height}, types);
    auto *more =
        add<ui::Button>({W - 64, 0, 64, TavroSegmentView::height}, "更多", ui::font(14), theme::green);
    more->setBackgroundColor(theme::white);
    more->setImage("session_more_arrrow");
    more->setImagePlacement(Qt::RightEdge, 4);
    more->setObjectName("more_books");
    more->onTap({this, [this] { openMore(); }});
    m_more = more;
    auto *line = add<View>({0, 43.5, W, 0.5}, theme::line);
    line->setTouches(Touches::Ignores);
    m_segment->raise(); // Its own hairline runs under its titles, below the chosen one's green line.

    m_pages = add<ui::PagedTabs>({0, TavroSegmentView::height, W, height() - TavroSegmentView::height});
    m_pages->didSettleOnPage = {this, [this](int index) {
                                    showFeed(index);
                                    Analytics::event(QString("Session_Select_%1").arg(index));
                                }};

    // Titles, pages and m_feeds share one index. Entries must be added to all of them in the same
    // order, or a title would lead to another feed's notes.
    for (int i = 0; i < types.size(); ++i) {
        Feed feed{.type = types[i]["type"].text(), .title = types[i]["title"].text()};
        feed.table = m_pages->addPage<NoteListTableView>();
        feed.table->setCountsOpenings(true);
        // The pager lives on the heap so that its address holds when m_feeds grows and moves its
        // entries; the request callbacks keep that address.
        feed.pager = std::make_unique<Pager>();
        // The loader captures the index and not a reference to `feed`, a local that is moved into
        // the vector below.
        feed.pager->attach(feed.table,
                           {.pullsToRefresh = true,
                            .fullPage = 1,
                            .firstPageMinimum = 4,
                            .endMark = PagerRules::EndMark::Footer,
                            .emptyHint = true,
                            .showsFailure = true},
                           {this, [this, i] { loadPage(i); }});
        m_feeds.push_back(std::move(feed));
    }

    m_pages->setTabs(m_segment);

    auto *write = add<ui::Button>({W - 64, 0, 44, 44}, "session_write_bottom");
    write->setObjectName("write_note");
    write->onTap({this, [this] { changeTabbarEvent(); }});
    m_write = write;
    // The write button was added at the top; this gives it its real place.
    layoutSubviews();
}

void SessionController::layoutSubviews()
{
    BaseController::layoutSubviews();
    // A layout can come before buildFeeds, when there are no pages to place.
    if (!m_pages)
        return;
    m_pages->setFrame({0, TavroSegmentView::height, W, height() - TavroSegmentView::height});
    // In a view 600 points high the button's top is at 472.
    m_write->setOrigin({W - 64, height() - 128}); // 128 points above the tab bar.
}

void SessionController::showFeed(int index)
{
    if (index < 0 || index >= int(m_feeds.size()))
        return;
    // Set before the load below, since loadNewData refreshes whichever feed is current.
    m_current = index;
    m_pages->selectPage(index, isAppeared());
    Feed &feed = m_feeds[index];
    // A feed with notes is shown as it stands, and one already loading is not asked twice. A feed
    // whose answer was empty is asked again the next time it is shown.
    if (feed.table->notes().isEmpty() && !feed.pager->isLoading())
        loadNewData();
}

void SessionController::loadNewData()
{
    m_feeds[m_current].pager->refresh();
}

void SessionController::loadMoreData()
{
    m_feeds[m_current].pager->loadMore();
}

void SessionController::loadPage(int index)
{
    Feed &feed = m_feeds[index];
    if (feed.table->notes().isEmpty())
        showActive();
    // The callbacks hold this feed's own pager and table, so a reply that comes after a switch
    // doesn't go into the feed then showing.
    Pager *pager = feed.pager.get();
    NoteListTableView *table = feed.table;
    NetWorkTools::postRequest(
        "note/list", {{"page", pager->page()}, {"last_id", pager->lastId()}, {"type", feed.type}},
        {pager,
         [this, pager, table](const Value &reply) {
             hiddenActive();
             // The pager gets the table's notes, the new ones and the id field, from which it can
             // tell the last_id for the next page.
             pager->accept(table->notes(), record::sharedList<QuestionModel>(reply["data"]),
                           &QuestionModel::forum_id);
         }},
        {pager, [this, pager](const RequestFailure &) {
             hiddenActive();
             pager->fail();
         }});
}

ui::ScrollView *SessionController::contentScrollView() const
{
    return m_pages->scroller();
}

void SessionController::changeTabbarEvent()
{
    Analytics::event("Session_writeNote");
    present(route::WriteNote{});
}

void SessionController::openMore()
{
    open(route::SelectBook{
        .screenShot = screenViewWithSize(ui::screenBounds().size()),
        .onPick = {this, [this](const QString &bookId, const QString &title, const QString &) {
                       push(route::BookSession{.id = bookId, .title = title});
                   }}});
    Analytics::event("Session_Select_more");
}

void SessionController::openMessages()
{
    // The badge is cleared on opening, before any message is read; createBagdeView brings back the
    // count on return if some are still unread.
    m_messages->setBadgeNum({});
    push(route::MessageCentre{});
    NotificationCenter::post(notice::RemoveBadgeView);
    Analytics::event("Message");
}

void SessionController::createBagdeView()
{
    DBManager &inbox = DBManager::shareInstance();
    // Three unread messages show "3"; with none the badge is emptied and the notice tells
    // observers to drop theirs.
    if (inbox.isHasUnread()) {
        m_messages->setBadgeNum(QString::number(inbox.allunReadCount()));
    } else {
        m_messages->setBadgeNum({});
        NotificationCenter::post(notice::RemoveBadgeView);
    }
}
