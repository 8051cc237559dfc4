/*
 * Runs the page of one pack: a table whose single row is a three-page pager kept under a tab bar.
 * A load, from the network or from the stored copy, ends in fill(), which hands the pack to the
 * head, the lists, the tool bar and the pager, or in failedToLoad(). Swipes and tab taps both
 * settle m_selectType, which decides the bar that toggleBottomBar() moves. Picking another pack of
 * the day closes the reading time of the old one, resets the lists and loads again under the new
 * m_bagId. The writing actions need m_pack and refuse a try-read visitor.
 */
#include "packs/page/BookPackController.h"

#include "circle/composer/EmojiInputView.h"
#include "circle/note/NoteActions.h"
#include "foundation/Notifications.h"
#include "foundation/records/UserModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "navigation/AppState.h"
#include "packs/page/BookPackHeadView.h"
#include "packs/page/PackFontPanel.h"
#include "packs/page/PackLists.h"
#include "packs/page/PackTabBar.h"
#include "packs/page/PackToolBar.h"
#include "packs/page/TodayPackListView.h"
#include "packs/tabs/PackComTableView.h"
#include "packs/tabs/PackContentTableView.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "sharing/sheets/BookPackShareView.h"

namespace {

constexpr double barHeight = PackToolBar::barHeight;
constexpr double tabHeight = PackTabBar::barHeight;
const char *const tryReadRefusal = "您还未加入该共读计划";

} // namespace

// The route's title stands until fill() replaces it with the plan's name from the reply. The id
// goes to m_reading as well, so both must change together when pickTodayPack() switches packs.
BookPackController::BookPackController(const route::BookPack &route)
    : m_bagId(route.id), m_planIdString(route.planId), m_isTryread(route.isTryRead),
      m_onCheckIn(route.onCheckIn), m_reading(route.id)
{
    setTitle(route.title);
}

// The player keeps a pointer to this page as its delegate, so the page takes itself off before it
// goes. The report comes last and sends off the reading time for the pack then held by m_reading.
BookPackController::~BookPackController()
{
    m_rotation.stop();
    AudioPlayer::shareInstance().removeDelegate(this);
    NotificationCenter::post(notice::DestoryPlayerNotification);
    CustomLog::info("=======dealloc========");
    m_reading.report();
}

// Build

void BookPackController::viewDidLoad()
{
    const double W = ui::screenWidth;
    const double pageHeight = height();
    setBackgroundColor(theme::background);
    m_audioButton = initRightNavigationBarWithImage("book_pack_bofang");
    m_audioButton->setObjectName("book_pack_bofang");
    // Its picture sits towards the bar's edge, off the button's middle: the disc turns about its own.
    const QMarginsF insets = m_audioButton->imageInsets();
    // Half the difference of the insets is the picture's shift from the middle, and dividing by
    // the width makes it a fraction. With a width of 44, left 10 and right 0, the anchor is 0.5 +
    // 5 / 44, about 0.61. The width must not be zero here.
    m_audioButton->setAnchorPoint({0.5 + (insets.left() - insets.right()) / 2 / m_audioButton->width(), 0.5});
    m_rotation.setButton(m_audioButton);

    m_table = add<RecognizeSimultaneousTableView>({0, 0, W, pageHeight});
    m_table->setBackgroundColor(theme::background);
    m_table->setShowsScrollIndicator(false);
    m_head = m_table->setTableHeaderView(std::make_unique<BookPackHeadView>());
    m_tabBar = m_table->content()->add(std::make_unique<PackTabBar>());
    m_tabBar->onSelect = {this, &BookPackController::selectTab};
    m_tabBar->onHelp = {this, &BookPackController::moreItemAction};
    m_cell = m_table->content()->add<BookPackCell>({}, pageHeight - tabHeight);
    // One row as high as the page less the tab bar: once the head has scrolled off, the tab bar
    // and the pager together fill the page exactly. The height is asked for afresh through
    // height(), not taken from pageHeight.
    m_table->setSource({.owner = this,
                        .rows = [](int) { return 1; },
                        .height = [this](ui::IndexPath) { return height() - tabHeight; },
                        .cell = [this](ui::IndexPath) { return static_cast<ui::View *>(m_cell); },
                        .headerHeight = [](int) { return tabHeight; },
                        .header = [this](int) { return m_tabBar; }});
    m_table->didScroll.add({this, [this] { closeFontPanel(); }});
    // A touch anywhere on the page but the panel and the bar below it puts the panel away.
    onTouchDown({this, [this](QPointF at) {
                     if (!m_fontView->frame().contains(at) && !m_toolBar->frame().contains(at))
                         closeFontPanel();
                 }});
    // Built once m_cell exists, since the lists take a reference to it. They also take the pack's
    // id, which resetLists() has to renew after a switch.
    m_lists = std::make_unique<PackLists>(*this, *m_cell, m_bagId);
    // The opener's own, so that it hears of a check-in whose answer comes after the page has gone.
    m_cell->contentTab()->setPackCheckBlock(m_onCheckIn);
    m_cell->loadMoreDataForType = {this, [this](BookPackCell::More type) { m_lists->loadMore(type); }};
    m_cell->retryFirstLoad = {this, [this](int tab) {
                                  // Tab 0 shows the pack itself, which this page loads; the other
                                  // two tabs have their first pages from m_lists.
                                  if (tab == 0)
                                      loadPack();
                                  else
                                      m_lists->retryFirstLoad(tab);
                              }};
    m_cell->contentDidScroll = {this, &BookPackController::pagerMoved};
    m_cell->contentDidEndScroll = {this, &BookPackController::pagerRested};
    buildBars();

    observe();
    checkAudioButton();
    loadPack();
}

// The font panel and both write buttons start with their tops at H, just below the visible page,
// and the tool bar starts one bar height above that. The write buttons are also transparent until
// pagerMoved() gives them an alpha.
void BookPackController::buildBars()
{
    const double W = ui::screenWidth;
    const double H = height();
    m_fontView = add<PackFontPanel>({0, H, W, barHeight});
    m_toolBar = add<PackToolBar>({0, H - barHeight, W, barHeight});
    m_toolBar->onToday = {this, &BookPackController::todaySingleAction};
    m_toolBar->onFont = {this, &BookPackController::showFontViewAction};
    m_toolBar->onDiscuss = {this, &BookPackController::taolunAction};
    m_toolBar->onShare = {this, &BookPackController::sharePackAction};

    const auto writeButton = [&](const QString &title, const QString &image) {
        auto *button = add<ui::Button>({0, H, W, barHeight}, title, ui::font(16), theme::white);
        button->setBackgroundColor(theme::green);
        button->setImage(image);
        button->setImagePlacement(Qt::LeftEdge, 10);
        button->setAlpha(0);
        return button;
    };
    m_writeCom = writeButton("参与讨论", "book_pinglun");
    m_writeCom->onTap({this, [this](QPointF) { writeComAction(); }});
    m_writeNote = writeButton("撰写随笔", "book_zhuanxie");
    m_writeNote->onTap({this, [this](QPointF) { writeNoteAction(); }});
}

// What the page hears of from elsewhere.
void BookPackController::observe()
{
    // Heard from this table alone, unlike the centre's notices below, so another page's table does
    // not move these bars.
    m_table->observe(notice::HandleToolView, {this, [this] { toggleBottomBar(); }});
    NotificationCenter::observe(notice::KAudioPauseNotifacation,
                                {this, [this](const Notification &) { checkAudioButton(); }});
    NotificationCenter::observe(notice::KAudioStartNotifacation,
                                {this, [this](const Notification &) { checkAudioButton(); }});
    NotificationCenter::observe(notice::RefreshNoteListNotification,
                                {this, [this](const Notification &) { m_lists->reloadNotes(); }});
    // The comments tab has counted a comment that came or went by then.
    for (const char *name : {notice::CommentAddNotification, notice::ComDetailDelComNotification})
        NotificationCenter::observe(name, {this, [this](const Notification &) {
                                               if (const auto &commented = m_cell->commentsTab()->questMod())
                                                   m_toolBar->badge()->setText(commented->comment_count);
                                           }});
    // The notes tab has let a deleted note go; the next page must not bring it back.
    NotificationCenter::observe(
        notice::DeleteNoteNotification,
        {this, [this](const Notification &event) { m_lists->forgetNote(circle::noteIdOf(event)); }});
    m_reading.follow();
}

// Load

void BookPackController::loadPack()
{
    m_loading.dropCallbacks();
    if (Reachability::isReachable()) {
        Dict parameters{{"id", m_bagId}};
        // The plan is left out of the request when the route named none, instead of being sent as
        // an empty string.
        if (!m_planIdString.isEmpty())
            parameters["plan_id"] = m_planIdString;
        showActive();
        NetWorkTools::postRequestCode("pack/info", parameters,
                                      {&m_loading,
                                       [this](const Value &reply) {
                                           // Code "1" is the success answer. Any other code shows
                                           // the server's own message and is treated like a failed
                                           // request.
                                           if (reply["code"].text() == "1")
                                               return fill(reply);
                                           hiddenActive();
                                           hud::show(reply["msg"].text(), this);
                                           failedToLoad();
                                       }},
                                      {&m_loading, [this](const RequestFailure &) {
                                           hiddenActive();
                                           hud::show("获取数据失败", this);
                                           failedToLoad();
                                       }});
        return;
    }
    // Offline, the stored copy goes through the same fill() as a reply, a tenth of a second later,
    // so the page has finished building by then.
    const Value stored = CacheManage::getBookbagForBagid(m_bagId);
    if (!stored["data"].isNull())
        Clock::after(0.1, {&m_loading, [this, stored] { fill(stored); }});
    else
        failedToLoad();
}

// A pack that has not come leaves the header's placeholders; the lesson's tab says so and asks again
// when tapped. The pack shown before a same-day switch stays as it was.
void BookPackController::failedToLoad()
{
    if (!m_pack)
        m_cell->lessonFailed();
}

// Takes a whole reply, fresh or stored, and can run again after a same-day switch. The try-read
// flag comes from the route, so it is set on the model before any copy is handed out; the head
// reads it in noticeAction().
void BookPackController::fill(const Value &response)
{
    hiddenActive();
    m_response = response;
    BookBagModel pack = BookBagModel::from(response["data"]);
    pack.tryRead = m_isTryread;
    m_pack = pack;
    m_head->setBagModel(pack);
    // The head's height depends on the pack, 220 with an activity and 170 without, so the table is
    // reloaded after the head has its model.
    m_table->reloadData();
    m_lists->setPack(pack);
    m_toolBar->badge()->setText(pack.comment_count.isEmpty() ? "0" : pack.comment_count);
    setTitle(response["data"]["plan_name"].text());
    m_cell->setResponse(response);
    m_cell->setBagModel(pack);
    // A pack that names no length gets its file's, once the engine has read it.
    if (pack.media_time.isEmpty() && addresses::isHttp(QUrl(pack.media)))
        shared<MediaEngine>().readLength(pack.media, {this, [this, id = pack.bookBag_id](double seconds) {
                                                          takeMediaLength(id, seconds);
                                                      }});
}

// The engine answers later, when another pack may be shown or a length already set, so the id and
// the empty media_time are checked again. Less than a second is ignored, as it would read "0:00".
void BookPackController::takeMediaLength(const QString &packId, double seconds)
{
    if (!m_pack || m_pack->bookBag_id != packId || !m_pack->media_time.isEmpty() || seconds < 1)
        return;
    const auto whole = qint64(seconds);
    // Minutes are not turned into hours, and seconds are padded to two digits: 125.7 is cut to 125
    // and gives "2:05", and 3725 gives "62:05".
    m_pack->media_time = QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
    m_cell->contentTab()->setMediaTime(m_pack->media_time);
}

// Call it after m_bagId has changed, since the lists are reset to that id. It sets tab 0 directly
// instead of going through selectTab(), which would return early on tab 0 and otherwise send an
// analytics event for a tap that never happened.
void BookPackController::resetLists()
{
    m_selectType = 0;
    m_lists->reset(m_bagId);
    m_showBottom = true;
    m_tabBar->highlight(0);
    m_cell->scrollToIndex(0);
}

// Show: tabs, pager and bars

void BookPackController::selectTab(int index)
{
    if (index == m_selectType || index < 0 || index > 2)
        return;
    m_tabBar->highlight(index);
    m_cell->scrollToIndex(index);
    m_selectType = index;
    m_lists->firstLoads(index);
    static const char *const events[] = {"Home_per_packbag", "Home_per_packcom", "Home_per_packnote"};
    Analytics::event(events[index], m_planIdString);
}

// Each bar is opaque at its own page and fades to nothing one page away, so between 0 and 2 the
// three add up to 1. At p = 0.25 they are 0.75, 0.25 and 0; at p = 1.5 they are 0, 0.5 and 0.5.
std::array<double, 3> BookPackController::barAlphas(double p)
{
    return {std::max(1 - p, 0.0), std::max(1 - std::abs(1 - p), 0.0), std::max(p - 1, 0.0)};
}

// Follows the pager while it moves, x being its offset in points. A bar rises by its alpha: at
// 0.75 it stands three quarters of its height above the bottom edge. While the bars are hidden the
// alphas still change but the tops are left alone, or a swipe would bring a bar back.
void BookPackController::pagerMoved(double x)
{
    const double W = ui::screenWidth;
    const double H = height();
    m_tabBar->followPager(x);
    const auto alphas = barAlphas(x / W);
    ui::View *bars[] = {m_toolBar, m_writeCom, m_writeNote};
    for (int i = 0; i < 3; ++i) {
        bars[i]->setAlpha(alphas[i]);
        if (m_showBottom)
            bars[i]->setTop(H - alphas[i] * barHeight);
    }
    closeFontPanel();
}

// Settles the tab from the final offset, for swipes as well as for taps. The division is cut to a
// whole page and clamped: with a width of 400, an offset of 800 gives 2, and overshoot at either
// end stays within 0 to 2.
void BookPackController::pagerRested(double x)
{
    const int index = std::clamp(int(x / ui::screenWidth), 0, 2);
    m_tabBar->highlight(index);
    m_selectType = index;
    m_lists->firstLoads(index);
    m_table->announceToolBar(m_showBottom);
}

// Slides the selected tab's bar alone; the other two get their place from pagerMoved() on the next
// swipe, according to m_showBottom. On tab 0 the font panel goes down too, as it would otherwise
// hang above an absent tool bar.
void BookPackController::toggleBottomBar()
{
    m_showBottom = !m_showBottom;
    const double H = height();
    const double top = m_showBottom ? H - barHeight : H;
    ui::animate(0.25, [this, top, H] {
        if (m_selectType == 0) {
            m_toolBar->setTop(top);
            m_fontView->setTop(H);
        } else {
            (m_selectType == 1 ? m_writeCom : m_writeNote)->setTop(top);
        }
    });
}

void BookPackController::closeFontPanel(double seconds)
{
    // The table's scroll callback is set before the panel is built, hence the null check. A panel
    // already at the bottom is left alone, so scrolling does not start a new animation at each
    // step.
    if (!m_fontView || m_fontView->top() >= height())
        return;
    const double H = height();
    ui::animate(seconds, [this, H] { m_fontView->setTop(H); });
}

// The navigation button turns while the player plays; the first turn begins one tick after.
void BookPackController::checkAudioButton()
{
    if (!AudioPlayer::shareInstance().playStatu())
        m_rotation.stop();
    else if (!m_rotation.isActive())
        m_rotation.start(ButtonTurning::FirstTurn::AfterATick);
}

// The player is shared, so an ending for a URL other than its current one is ignored. After its
// own ending the page stops listening; viewWillAppear() adds it again.
void BookPackController::audioPlayFinishForURL(const QString &url)
{
    if (url != AudioPlayer::shareInstance().urlStr())
        return;
    AudioPlayer::shareInstance().removeDelegate(this);
    m_rotation.stop();
}

// Appearing and leaving, and the reading time

void BookPackController::viewWillAppear()
{
    AudioPlayer::shareInstance().addDelegate(this);
    checkAudioButton();
}

void BookPackController::viewDidAppear()
{
    m_reading.clock().pageAppeared();
    CustomLog::info("=====start==============");
}

// The clock is stopped before its total is logged. Leaving the page also pauses the player, and
// the page no longer hears it until it appears again.
void BookPackController::viewWillDisappear()
{
    m_reading.clock().pageDisappearing();
    CustomLog::info("_readLength==========" + QString::number(m_reading.clock().total()));
    AudioPlayer::shareInstance().removeDelegate(this);
    NotificationCenter::post(notice::PausePlayerNotification);
}

// Act

bool BookPackController::refusesTryRead()
{
    if (m_isTryread)
        hud::show(tryReadRefusal, this);
    return m_isTryread;
}

// Opens or closes the list of the day's packs. The first use asks the server and keeps the answer
// in m_todayPacks, so later taps, even after a switch to another of those packs, just toggle the
// view.
void BookPackController::todaySingleAction()
{
    if (!m_pack)
        return;
    // The view is made once, and its title is taken at that moment. It ends above the tool bar,
    // which is raised over it so that the same button can close the list again. The font panel is
    // dropped without animation.
    const auto open = [this](const QString &title) {
        if (!m_listView) {
            m_listView = add(std::make_unique<TodayPackListView>(height() - barHeight, *m_todayPacks, title));
            m_listView->setVisible(false);
            m_listView->selectBlock = {this, &BookPackController::pickTodayPack};
        }
        if (m_listView->isShown()) {
            m_listView->dismissView();
            return;
        }
        m_listView->showView();
        m_toolBar->raise();
        m_fontView->setTop(height());
    };
    // The empty title is not shown: m_todayPacks is set just before the first open(), so the view
    // already exists with its own title.
    if (m_todayPacks)
        return open(QString());
    // Copied, because the reply may arrive after m_pack has changed. The first ten characters of
    // its time serve as the title when the reply names no day or the request fails.
    const BookBagModel pack = *m_pack;
    const QString formatted = pack.pubTime.left(10);
    NetWorkTools::postRequest("pack/day_pack_arr",
                              {{"plan_id", pack.plan_id},
                               {"pb_id", pack.pb_id},
                               {"pub_time", pack.pubTime},
                               {"course", pack.course},
                               {"pack_id", m_bagId}},
                              {this,
                               [this, open, pack, formatted](const Value &reply) {
                                   QList<BookBagModel> packs;
                                   for (const Value &each : reply["data"].list())
                                       packs.append(BookBagModel::from(each));
                                   // An empty answer, like a failed request, still gives a list of
                                   // one row: the pack the page was showing.
                                   if (packs.isEmpty())
                                       packs.append(pack);
                                   m_todayPacks = packs;
                                   const QString day = reply["pub_time"].text();
                                   open(day.isEmpty() ? formatted : day);
                               }},
                              {this, [this, open, pack, formatted](const RequestFailure &) {
                                   m_todayPacks = QList<BookBagModel>{pack};
                                   open(formatted);
                               }});
}

// The order matters: the clock is stopped and its time reported under the old id before m_reading
// gets the new one, and the lists are reset before the load that fills them. Picking the pack
// already shown changes nothing.
void BookPackController::pickTodayPack(int row)
{
    Analytics::event("Book_TodaySingle");
    if (refusesTryRead() || !m_todayPacks || row < 0 || row >= m_todayPacks->size())
        return;
    const QString id = m_todayPacks->at(row).bookBag_id;
    if (id == m_bagId)
        return;
    // The time so far belongs to the pack it was spent on.
    m_reading.clock().pageDisappearing();
    m_reading.report();
    m_bagId = id;
    m_reading.setPackId(id);
    resetLists();
    loadPack();
    // Counting resumes for the new pack only if the page is on screen; otherwise viewDidAppear()
    // starts it.
    if (isAppeared())
        m_reading.clock().pageAppeared();
}

// The button ignores touches until the slide ends, so a second tap cannot read a position halfway.
// The open place is two bar heights above the bottom, since the panel is as high as the tool bar
// it rests on.
void BookPackController::showFontViewAction()
{
    ui::Button *fontButton = m_toolBar->fontButton();
    fontButton->setTouches(ui::View::Touches::Ignores);
    if (m_listView && m_listView->isShown())
        m_listView->dismissView();
    const double H = height();
    const bool hidden = m_fontView->top() >= H;
    ui::animate(0.25, [this, hidden, H] { m_fontView->setTop(hidden ? H - 2 * barHeight : H); },
                {this, [fontButton] { fontButton->setTouches(ui::View::Touches::Takes); }});
}

void BookPackController::taolunAction()
{
    if (m_listView && m_listView->isShown())
        m_listView->dismissView();
    closeFontPanel();
    selectTab(1);
    // The composer waits 0.35 seconds so that the pager can reach the comments first.
    // writeComAction() makes its own checks then, so a try-read visitor still gets to see the tab
    // before being refused.
    Clock::after(0.35, {this, [this] { writeComAction(); }});
}

void BookPackController::writeComAction()
{
    if (!m_pack || refusesTryRead())
        return;
    if (EmojiInputView *composer = EmojiInputView::forForum(InputViewTypePack, m_bagId, this)) {
        composer->setPlan_id(m_pack->plan_id);
        composer->setPb_id(m_pack->pb_id);
        composer->setModel(nullptr);
        composer->showInView(&ui::keyWindow());
    }
    Analytics::event("Book_readDetailComment");
}

void BookPackController::writeNoteAction()
{
    if (!m_pack || refusesTryRead())
        return;
    // The note starts with just the book's title and id; the pack's own pb_id travels in the route
    // beside it.
    auto note = std::make_shared<QuestionModel>();
    note->book_title = m_pack->book_title;
    note->book_id = m_pack->book_id;
    present(route::WriteNote{.note = note, .pbId = m_pack->pb_id, .isFromPack = true});
    Analytics::event("Home_per_write");
}

void BookPackController::moreItemAction()
{
    if (!m_pack || refusesTryRead())
        return;
    push(route::WebPage{.url = m_pack->plan_info_url, .planID = m_pack->plan_id});
    Analytics::event("Home_per_h5", m_pack->plan_id);
}

// Needs no loaded pack, as the player's page takes no parameters; the event then carries an empty
// plan id.
void BookPackController::jumpToPlayAudioController()
{
    if (refusesTryRead())
        return;
    push(route::PlayingAudio{});
    Analytics::event("Book_readDetailAudiobuttonPlay", m_pack ? m_pack->plan_id : QString());
}

void BookPackController::sharePackAction()
{
    if (m_listView && m_listView->isShown())
        m_listView->dismissView();
    closeFontPanel();
    if (!m_pack)
        return;
    auto sheet = std::make_unique<BookPackShareView>(
        m_pack->plan_id,
        Callback<int>{this,
                      [this](int choice) {
                          // Checked when a choice is made, not when the sheet opens, so a try-read
                          // visitor can open the sheet but neither share nor keep the pack.
                          if (refusesTryRead() || !m_pack)
                              return;
                          if (choice == BookPackShareView::favourite)
                              return favourite();
                          UMManage::shareToSocialPlatform(
                              SocialPlatform(choice),
                              packShare(*m_pack, SaveInfo::getHost(), SaveInfo::getLoginModel().name()));
                      }},
        true);
    sheet->setCollButtonStatu(m_pack->is_fav == "1");
    // Over the navigation bar too, which it dims.
    ui::View *host = navigationController() ? static_cast<ui::View *>(navigationController()) : this;
    // The host takes over the sheet. m_shareView is a QPointer that turns null when the sheet is
    // destroyed, which favourite() relies on when its reply comes late.
    m_shareView = BookPackShareView::showInView(host, std::move(sheet));
}

void BookPackController::favourite()
{
    NetWorkTools::postRequest("pack/fav", {{"pack_id", m_bagId}},
                              {this,
                               [this](const Value &) {
                                   hud::show("收藏成功");
                                   if (m_pack)
                                       m_pack->is_fav = "1";
                                   if (m_shareView)
                                       m_shareView->setCollButtonStatu(true);
                                   Analytics::event("Book_readDetailShouCang");
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   // A lost connection changes nothing; a refusal means it is not kept.
                                   if (failure.isTransport())
                                       return;
                                   if (m_pack)
                                       m_pack->is_fav = "0";
                                   if (m_shareView)
                                       m_shareView->setCollButtonStatu(false);
                               }});
}

// Null until buildBars() has run, as is fontSlider() below.
ui::Label *BookPackController::commentBadge() const
{
    return m_toolBar ? m_toolBar->badge() : nullptr;
}

PackFontSlider *BookPackController::fontSlider() const
{
    return m_fontView ? m_fontView->slider() : nullptr;
}
