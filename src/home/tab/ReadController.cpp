#include "home/tab/ReadController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/Refresh.h"
#include "home/channels/ChannelView.h"
#include "home/tab/AudioToolBar.h"
#include "home/tab/HomeCountersView.h"
#include "home/tab/HomeRules.h"
#include "home/tab/ReadContainerCell.h"
#include "home/tab/SearchBoxView.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"

namespace {

constexpr double panelHeight = HomeCountersView::panelHeight;
constexpr double barGap = 10;
constexpr double stripHeight = 40;
constexpr double cardGap = 10; // Above the first card, and under each.
constexpr double firstRequestDelay = 0.5;
// How far below the screen the channel block starts to be made.
constexpr double channelLead = 100;
// A failed playlist is asked for again this many times, this far apart.
constexpr int playlistAttempts = 3;
constexpr double playlistPause = 2;

AudioPlayer &player()
{
    return AudioPlayer::shareInstance();
}

// What a "home" reply keeps for the app, whether or not the tab is still there to show it.
void storeHome(const Value &response)
{
    CacheManage::synchronousHomeContent(response);
    if (!response["data"].list().isEmpty()) {
        SaveInfo::saveIsJoin("1");
        UserDefaults::synchronize();
    }
    SaveInfo::synchronizeBooksWithString(response["book_num"].text());
    SaveInfo::synchronizeCheckInWithString(response["day_num"].text());
}

// "到底了哦" between two hairlines.
std::unique_ptr<ui::View> makeBottomStrip()
{
    const double W = ui::screenWidth;
    auto strip = std::make_unique<ui::View>(theme::background);
    strip->setFrame({0, 0, W, stripHeight});
    const double labelLeft = (W - 75) / 2;
    strip->add<ui::Label>({labelLeft, 10, 75, 30}, "到底了哦", ui::font(11), theme::lightText,
                          Qt::AlignCenter);
    strip->add<ui::View>({20, 25, labelLeft - 30, 0.5}, theme::line);
    strip->add<ui::View>({labelLeft + 75 + 10, 25, labelLeft - 30, 0.5}, theme::line);
    return strip;
}

} // namespace

ReadController::ReadController() = default;

ReadController::~ReadController()
{
    player().removeDelegate(this);
}

// Build

void ReadController::viewDidLoad()
{
    const double W = ui::screenWidth;
    setBackgroundColor(theme::background);

    m_table = add<ui::TableView>({0, 0, W, height()});
    m_table->setBackgroundColor(theme::background);
    m_table->setShowsScrollIndicator(false);
    m_table->setAlwaysBounceVertical(true);
    m_table->setSource({.owner = this,
                        .sections = [this] { return int(m_joinedPlanArr.size()); },
                        .rows = [](int) { return 1; },
                        .height =
                            [this](ui::IndexPath at) {
                                return ReadContainerCell::heightFor(*m_joinedPlanArr.value(at.section));
                            },
                        .cell =
                            [this](ui::IndexPath at) {
                                const std::shared_ptr<PlanModel> plan = m_joinedPlanArr.value(at.section);
                                auto *cell = m_table->dequeue<ReadContainerCell>()->setModel(plan);
                                cell->todayTargetBlock = {this, [this, plan] { todayTargetHandler(plan); }};
                                cell->renewBlock = {this, [this, plan](const QString &url) {
                                                        renewBlockHandler(url, *plan);
                                                    }};
                                return static_cast<ui::View *>(cell);
                            },
                        .headerHeight = [](int section) { return section == 0 ? cardGap : 0.01; },
                        .footerHeight = [](int) { return cardGap; }});
    addRefreshHeader(m_table, {this, [this] { refetchData(); }});

    m_titleView = navigationBar().setTitleView(std::make_unique<SearchBoxView>(W - 20));
    m_titleView->searchBoxDidSelected = {this, [this] { searchBoxDidSelected(); }};
    m_titleView->rightScanViewDidSelected = {this, [this] { rightScanViewDidSelected(); }};

    auto header = std::make_unique<ui::View>(theme::background);
    header->setFrame({0, 0, W, panelHeight});
    m_counters = header->add(std::make_unique<HomeCountersView>());
    m_counters->tapBlock = {this, [this] { headerViewTapHandler(); }};
    m_counters->onBookLists = {this, [this] { booklistHandler(); }};
    m_counters->onPlans = {this, [this] { planlistHandler(); }};
    m_headerView = m_table->setTableHeaderView(std::move(header));
    auto footer = std::make_unique<ui::View>(theme::background);
    footer->setFrame({0, 0, W, stripHeight});
    m_footer = m_table->setTableFooterView(std::move(footer));
    m_bottomView = m_footer->add(makeBottomStrip());

    addObservers();

    // Load: the reply of the last start shows at once, and is asked for again.
    const Value cached = CacheManage::homeContent();
    m_joinedPlanArr = record::sharedList<PlanModel>(cached["data"]);
    setupTableViewFooterView(cached["blocks"]);
    m_counters->fill(cached);
    m_table->reloadData();
    fillChannelsWhenNear();
    m_table->didScroll.add({this, [this] { fillChannelsWhenNear(); }});

    if (Reachability::isReachable()) {
        Clock::after(firstRequestDelay, {this, [this] { headerBeginRefresh(m_table); }});
    } else if (cached.dict().isEmpty()) {
        // Laid over the tabs once they stand, and taken away by its reload.
        Clock::after(0, {this, [this] {
                             if (!m_netCtrl)
                                 m_netCtrl = open(route::NetWeak{});
                         }});
        NotificationCenter::observe(notice::netWeakNotification,
                                    {this, [this] { netweakNotificationAction(); }});
        return;
    }
    // Counted once the tab has been drawn: the settings file is written after it, not before.
    ui::keyWindow().afterFirstPaint({app(), [] { ConfigModel::shareInstance().saveLoginTime(); }});
}

void ReadController::addObservers()
{
    NotificationCenter::observe(notice::restartPlan, {this, [this] { historyData(); }});
    NotificationCenter::observe(notice::RefreshAgain, {this, [this] { historyData(); }});
    NotificationCenter::observe(notice::paySuccess, {this, [this] { refetchData(); }});
    // A check-in happens on a screen over the tab: the counters and the cards are asked for again when
    // the tab shows, so that the reader sees them moved.
    NotificationCenter::observe(notice::checkInAccepted, {this, [this] { m_reloadOnAppear = true; }});
    NotificationCenter::observe(notice::ReadShowPushNotification,
                                {this, [this] { showAlertNotification(); }});
    NotificationCenter::observe(notice::stopAnimation, {this, [this] { stopHandle(); }});
    NotificationCenter::observe(notice::KAudioStartNotifacation, {this, [this] { playHandle(); }});
    NotificationCenter::observe(notice::KAudioPauseNotifacation, {this, [this] { stopHandle(); }});
    NotificationCenter::observe(notice::KAudioNextNotifacation, {this, [this] { nextHandle(); }});
    NotificationCenter::observe(notice::KAudioPreviousNotifacation, {this, [this] { previousHandle(); }});
    // Only the home tab turns the headphones into play and pause, for every screen that plays.
    shared<AppLifecycle>().headphones.add(
        {this, [](Headphones change) {
             NotificationCenter::post(change == Headphones::Unplugged ? notice::KAudioPauseNotifacation
                                                                      : notice::KAudioStartNotifacation);
         }});
}

// The first block of the server above the strip, or the strip alone. Without plan cards the block keeps
// the cards' grey gap from the counters.
void ReadController::setupTableViewFooterView(const Value &blocks)
{
    const double W = ui::screenWidth;
    const double top = m_joinedPlanArr.isEmpty() ? cardGap : 0;
    if (blocks.list().isEmpty()) {
        if (m_tuiJianView)
            m_tuiJianView->hide();
        m_bottomView->setTop(0);
        m_footer->setHeight(stripHeight);
        return;
    }
    const ChannelModel model = ChannelModel::from(blocks[0]);
    if (!m_tuiJianView) {
        m_tuiJianView = m_footer->add(std::make_unique<ChannelView>());
        m_tuiJianView->setBackgroundColor(theme::white);
        m_channelsToFill = model;
    }
    const double height = model.channelHeight();
    m_tuiJianView->setFrame({0, top, W, height + 25});
    m_tuiJianView->show();
    if (m_channelsToFill)
        m_channelsToFill = model;
    else
        m_tuiJianView->setModel(model);
    m_bottomView->setTop(top + height - 15);
    m_bottomView->raise();
    m_footer->setHeight(top + height + 25);
}

// The block lies below the reader's plans, mostly out of sight at start: its rows and their pictures are
// made once it is about to come into sight, 0.4 MB less at start for a reader with two plans.
void ReadController::fillChannelsWhenNear()
{
    if (!m_channelsToFill || !m_tuiJianView || m_tuiJianView->isHidden())
        return;
    const double blockTop = m_footer->frame().top() + m_tuiJianView->frame().top();
    if (blockTop > m_table->contentOffset().y() + m_table->height() + channelLead)
        return;
    m_tuiJianView->setModel(*std::exchange(m_channelsToFill, std::nullopt));
}

// Load

void ReadController::historyData()
{
    if (!SaveInfo::isLogin())
        return;
    const QPointer<ReadController> screen = this;
    NetWorkTools::postRequest("home", {},
                              {app(),
                               [screen](const Value &response) {
                                   storeHome(response);
                                   if (screen)
                                       screen->show(response);
                               }},
                              {this, [this](const RequestFailure &) {
                                   headerEndRefresh(m_table);
                                   hiddenActive();
                               }});
}

void ReadController::show(const Value &response)
{
    headerEndRefresh(m_table);
    hiddenActive();
    m_joinedPlanArr = record::sharedList<PlanModel>(response["data"]);
    setupTableViewFooterView(response["blocks"]);
    m_counters->fill(response);
    m_table->reloadData();
    fillChannelsWhenNear();

    std::shared_ptr<BookBagModel> first;
    if (!m_joinedPlanArr.isEmpty() && !m_joinedPlanArr.first()->bp_data.isEmpty())
        first = m_joinedPlanArr.first()->bp_data.first();
    firstChaiShuBao(first);
    if (first && player().packs.isEmpty() && !m_playlistLoaded)
        refreshAudioPacks(first);
}

// The co-reading shortcut asks for today's first pack. The request is spent on the first reply, with
// or without a pack, so that a later reply does not open one unasked.
void ReadController::firstChaiShuBao(const std::shared_ptr<BookBagModel> &pack)
{
    ConfigModel &config = ConfigModel::shareInstance();
    if (!config.isEnterFirst())
        return;
    config.setIsEnterFirst(false);
    if (pack && !pack->bookBag_id.isEmpty())
        openPack(pack, pack->plan_name, pack->plan_id);
}

void ReadController::bookTodayHandler(const PlanModel &plan)
{
    if (!plan.bp_data.isEmpty() && !plan.bp_data.first()->bookBag_id.isEmpty())
        openPack(plan.bp_data.first(), plan.plan_name, plan.plan_id);
}

// A check-in there counts the day and marks the pack at once, so that the card's badge moves.
void ReadController::openPack(const std::shared_ptr<BookBagModel> &pack, const QString &title,
                              const QString &planId)
{
    push(route::BookPack{
        .id = pack->bookBag_id, .title = title, .planId = planId, .onCheckIn = {this, [this, pack] {
                                                                                    SaveInfo::checkUp();
                                                                                    pack->is_qian = "1";
                                                                                    pack->is_check = "1";
                                                                                    m_table->reloadData();
                                                                                    fillChannelsWhenNear();
                                                                                }}});
}

// Act: cards, counters, bar

void ReadController::todayTargetHandler(const std::shared_ptr<PlanModel> &plan)
{
    if (!plan)
        return;
    if (plan->class_type == "4")
        push(route::BookCollection{.id = plan->pb_id, .planId = plan->plan_id, .isReadPush = true});
    else
        push(route::PlanCollection{.id = plan->plan_id, .name = plan->plan_name, .plan = plan});
}

void ReadController::renewBlockHandler(const QString &url, const PlanModel &plan)
{
    if (url.isEmpty())
        return;
    push(route::WebPage{.url = url + "&os=ios", .planID = plan.plan_id});
}

void ReadController::headerViewTapHandler()
{
    push(route::Experience{});
}

void ReadController::booklistHandler()
{
    push(route::MineShuDan{});
}

void ReadController::planlistHandler()
{
    push(route::MineReadPlan{});
}

void ReadController::searchBoxDidSelected()
{
    open(route::SessionSearch{.type = 4});
}

void ReadController::rightScanViewDidSelected()
{
    push(route::Capture{});
}

void ReadController::netweakNotificationAction()
{
    if (m_netCtrl)
        m_netCtrl->removeFromParent();
    historyData();
}

// Appearing

void ReadController::viewWillAppear()
{
    hiddenShadowImage(true);
    showAudioBar();
    if (std::exchange(m_reloadOnAppear, false))
        historyData();
}

void ReadController::viewDidAppear()
{
    showAlertNotification();
}

void ReadController::viewWillDisappear()
{
    hiddenShadowImage(false);
}

// The launch prompts

void ReadController::showAlertNotification()
{
    m_prompts.showDue();
}

// The mini player and the playlist

void ReadController::showAudioBar()
{
    const bool loaded = !player().urlStr().isEmpty();
    if (loaded)
        audioBar()->playButton()->setSelected(player().playStatu());
    if (m_audioBar)
        m_audioBar->setShowTitle(UserDefaults::get("playingTitle").text());
    layoutHeader();
}

void ReadController::layoutHeader()
{
    m_headerView->setHeight(panelHeight + (m_audioBar ? barGap + AudioToolBar::barHeight : 0));
    fillChannelsWhenNear();
}

AudioToolBar *ReadController::audioBar()
{
    if (m_audioBar)
        return m_audioBar;
    m_audioBar = m_headerView->add(std::make_unique<AudioToolBar>());
    m_audioBar->setTop(panelHeight + barGap);
    m_audioBar->closeBlock = {this, [this] { closeAudioBar(); }};
    m_audioBar->tapBlock = {this, [this] { jumpToPlayAudioController(); }};
    layoutHeader();
    return m_audioBar;
}

void ReadController::closeAudioBar()
{
    m_audioBar->removeFromSuperview();
    m_audioBar = nullptr;
    layoutHeader();
    player().finishPlay();
}

void ReadController::jumpToPlayAudioController()
{
    if (!player().packs.isEmpty())
        push(route::PlayingAudio{.isPush = true});
}

// The playlist of the home bar: the audio packs of the first plan's book, unless another screen has
// given the player one.
void ReadController::refreshAudioPacks(const std::shared_ptr<BookBagModel> &pack, int attempt)
{
    if (pack->pb_id.isEmpty())
        return;
    m_playlistRequest.dropCallbacks();
    NetWorkTools::postRequest(
        "book/pack", {{"pb_id", pack->pb_id}, {"plan_id", pack->plan_id}},
        {&m_playlistRequest,
         [this](const Value &response) {
             m_playlistLoaded = true;
             if (!player().packs.isEmpty())
                 return;
             QList<std::shared_ptr<BookBagModel>> packs = record::sharedList<BookBagModel>(response["data"]);
             packs.removeIf([](const auto &each) { return each->media.isEmpty(); });
             if (!packs.isEmpty()) {
                 player().bagID = packs.first()->bookBag_id;
                 player().pbID = packs.first()->pb_id;
             }
             player().packs = packs;
         }},
        {&m_playlistRequest, [this, pack, attempt](const RequestFailure &) {
             if (attempt + 1 < playlistAttempts)
                 Clock::after(playlistPause, {&m_playlistRequest, [this, pack, attempt] {
                                                  refreshAudioPacks(pack, attempt + 1);
                                              }});
         }});
}

void ReadController::play()
{
    if (!m_currentModel)
        return;
    Analytics::event("Book_Play");
    player().bagID = m_currentModel->bookBag_id;
    player().pbID = m_currentModel->pb_id;
    player().playAudioWithURLString(m_currentModel->media, m_currentModel->media_time);
    player().addDelegate(this);
    // Like every screen that starts a lesson, the tab names it, and its bar shows the new one at once.
    UserDefaults::set("playingTitle", m_currentModel->prefixTitle() + "：" + m_currentModel->title);
    if (m_audioBar)
        m_audioBar->setShowTitle(UserDefaults::get("playingTitle").text());
    playHandle();
}

// Starting needs a lesson: with none loaded there is nothing to play.
void ReadController::playHandle()
{
    if (player().urlStr().isEmpty())
        return;
    if (m_audioBar)
        m_audioBar->playButton()->setSelected(true);
    player().startPlay();
}

void ReadController::stopHandle()
{
    if (m_audioBar)
        m_audioBar->playButton()->setSelected(false);
    player().stopPlay();
}

void ReadController::nextHandle()
{
    stepPlaylist(true);
}

void ReadController::previousHandle()
{
    stepPlaylist(false);
}

void ReadController::stepPlaylist(bool forward)
{
    const QList<std::shared_ptr<BookBagModel>> packs = player().packs;
    const auto at = playlistNeighbour(packs, player().bagID,
                                      forward ? PlaylistDirection::Next : PlaylistDirection::Previous);
    if (!at)
        return;
    m_currentModel = packs[*at];
    play();
}
