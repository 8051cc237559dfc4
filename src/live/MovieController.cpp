/*
 * Runs the screen of one live room, from its first request to the replay or end picture. A room
 * description fetched once fills the members, and a WebSocket then pushes new status, likes and
 * comments into the same members. Both routes end in liveStatusHandler, which turns the status
 * into a phase and swaps the video area between countdown picture, live player, recording player
 * and end picture. The player and its controls are created together and destroyed together, so
 * their pointers are null outside that span and the handlers test them. Comments are kept in two
 * lists, everyone's and the hosts', and the table reads whichever one m_onlistMsgArray points at.
 */
#include "live/MovieController.h"

#include "circle/composer/EmojiInputView.h"
#include "foundation/widgets/Messages.h"
#include "live/LiveDiggView.h"
#include "live/LiveRules.h"
#include "live/MovieCell.h"
#include "live/MovieModel.h"
#include "media/video/VideoPlayer.h"
#include "media/video/VideoSurface.h"
#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/Device.h"
#include "platform/system/WebSocket.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/bridges/PushClientId.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

constexpr double topBarHeight = 70;
constexpr double stripHeight = 30;
constexpr double subscribeHeight = 25;
constexpr double bottomBarHeight = 45;
constexpr double controlBarHeight = 40;
// The interval at which the countdown text is refreshed, not the length of the countdown.
constexpr double countdownSeconds = 60;
const QColor yellowText = ui::rgb(0xF8F706);

ui::Label *timeLabel(ui::View *bar, const ui::Rect &frame, Qt::Alignment alignment)
{
    auto *label = bar->add<ui::Label>(frame, "00:00:00", ui::font(12), theme::white, alignment);
    label->setTextShadow(theme::black, {1, 1});
    return label;
}

} // namespace

MovieController::MovieController(const route::LiveRoom &route) : m_liveID(route.id)
{
    setNavigationBarHidden(true);
}

MovieController::~MovieController()
{
    // The channel goes without a close frame, and the player with the screen.
    m_channel.reset();
    destroyPlayer();
    // In full screen the video lies on the window, which outlives the screen.
    if (m_fullScreen) {
        ui::keyWindow().setLandscape(false);
        m_videoArea->removeFromSuperview();
    }
}

void MovieController::goBack()
{
    // In full screen the first "back" only returns to the normal layout; it takes a second one to
    // leave the room.
    if (m_fullScreen)
        toHalfScreen();
    else
        BaseController::goBack();
}

// Building

void MovieController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // A 16:9 picture, rounded up to a whole unit: a width of 375 gives 210.94, so 211. It has to
    // be set before the build methods run, as their frames are computed from it.
    m_playViewHei = std::ceil(width() * 9 / 16);
    // Coming back goes through startPlaying, which also prepares a finished or failed video again.
    // Going to the background only pauses and shows the paused look, so the player itself
    // survives.
    shared<AppLifecycle>().didBecomeActive.add({this, [this] {
                                                    if (!m_player)
                                                        return;
                                                    startPlaying();
                                                }});
    shared<AppLifecycle>().didEnterBackground.add({this, [this] {
                                                       if (!m_player)
                                                           return;
                                                       m_player->pause();
                                                       showPausedLook();
                                                   }});
    // Views added later lie above earlier ones, so the table comes first: the subscribe strip and
    // the bottom bar overlap its edges. The requests go last because their replies write straight
    // into these views.
    buildComments();
    buildTopBar();
    buildVideoArea();
    buildStrips();
    buildBottomBar();
    getLatest();
    loadRoom();
}

void MovieController::buildTopBar()
{
    ui::View *bar = add<ui::View>({0, 0, width(), topBarHeight}, ui::rgb(0x2E2E2E));
    // The pill and the box on the right share this top edge: 70 - 10 - 30 = 30, which leaves 10
    // units free beneath them.
    ui::View *pill = bar->add<ui::View>({15, topBarHeight - 10 - 30, 130, 30}, ui::rgb(0x000000, 0.3));
    pill->setCornerRadius(15, true);
    m_speakerAvatar = pill->add<ui::ImageView>({12, 4, 22, 22});
    m_speakerAvatar->setCornerRadius(11);
    m_nameLabel = pill->add<ui::Label>({40, 1, 86, 14}, QString(), ui::font(12), theme::white);
    m_statusLabel = pill->add<ui::Label>({40, 15, 86, 14}, QString(), ui::font(12), yellowText);

    ui::View *box =
        bar->add<ui::View>({width() - 15 - 102, topBarHeight - 10 - 30, 102, 30}, ui::rgb(0x000000, 0.3));
    box->setCornerRadius(3, true);
    m_joinLabel =
        box->add<ui::Label>({4, 0, 102 - 32 - 4, 30}, QString(), ui::font(12), theme::white, Qt::AlignCenter);
    m_joinLabel->setNumberOfLines(2);
    auto *close = box->add<ui::Button>({102 - 32, 1.5, 32, 27}, "live_close");
    close->setAccessibleName("关闭");
    // Pops directly instead of going through goBack: in full screen the video area covers this
    // bar, so the button is only reached in the normal layout.
    close->onTap({this, [this] { pop(); }});
}

void MovieController::buildVideoArea()
{
    m_videoArea = add<ui::View>({0, topBarHeight, width(), m_playViewHei}, theme::black);
    m_spinner = m_videoArea->add<ui::Spinner>({(width() - 100) / 2, (m_playViewHei - 100) / 2, 100, 100},
                                              theme::white);
    // The spinner starts both transparent and hidden, the state in which hideSpinner leaves it, so
    // that showSpinner can fade it in the first time as well.
    m_spinner->setAlpha(0);
    m_spinner->setHidden(true);
    m_centerPlayButton = m_videoArea->add<ui::Button>({(width() - 50) / 2, (m_playViewHei - 50) / 2, 50, 50},
                                                      "live_playbackPlay");
    m_centerPlayButton->setAccessibleName("播放回放");
    m_centerPlayButton->setHidden(true);
    m_centerPlayButton->onTap({this, &MovieController::playbackPlayerStatus});
}

void MovieController::buildStrips()
{
    const double stripTop = topBarHeight + m_playViewHei;
    m_diggView = add<LiveDiggView>({0, stripTop, width(), stripHeight});
    m_diggView->setBackgroundColor(ui::rgb(0x474747));
    // Transparent until showDiggCount has a count to show.
    m_diggView->setAlpha(0);
    m_subscribeButton = add<ui::Button>({0, stripTop + stripHeight, width(), subscribeHeight});
    m_subscribeButton->setFont(ui::font(12));
    m_subscribeButton->setTitleColor(ui::rgb(0x666666));
    m_subscribeButton->setBackgroundColor(QColor::fromRgbF(1, 1, 0.57, 0.7));
    // Stays hidden unless the room's description brings a subscription block; see showRoom.
    m_subscribeButton->setHidden(true);
    // The server's address opens in the web page only over http(s).
    m_subscribeButton->onTap({this, [this] {
                                  if (live::isMediaAddress(m_subUrl))
                                      push(route::WebPage{.url = m_subUrl});
                              }});
}

void MovieController::buildComments()
{
    // The 100 is topBarHeight plus stripHeight, 70 + 30, so the table begins right under the like
    // strip and its first 25 units lie beneath the subscribe strip. A change to either height has
    // to be made here too.
    const double top = m_playViewHei + 100;
    m_table = add<ui::TableView>({0, top, width(), height() - top});
    m_table->setBackgroundColor(ui::rgb(0xE6E6E6));
    // The last margin is the bottom one. The bar's buttons begin 40 units above the screen's lower
    // edge (45 - 5), so the last row can be scrolled until it ends just above them.
    m_table->setContentInset({0, 0, 0, 40});
    // The callbacks follow m_onlistMsgArray on every call rather than holding on to one list.
    // Switching the filter therefore needs only a new pointer and a reload.
    m_table->setSource(
        {.owner = this,
         .rows = [this](int) { return int(m_onlistMsgArray->size()); },
         .height = [this](ui::IndexPath at) { return (*m_onlistMsgArray)[at.row]->cellHeight(); },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             return m_table->dequeue<MovieCell>()->show((*m_onlistMsgArray)[at.row]);
         }});
}

void MovieController::buildBottomBar()
{
    ui::View *bar = add<ui::View>({0, height() - bottomBarHeight, width(), bottomBarHeight});
    // The bar lies across the list's lowest rows, so touches that miss its buttons are let through
    // to them.
    bar->setTouches(Touches::Passes);
    const double top = bottomBarHeight - 5 - 35;
    auto *comment = bar->add<ui::Button>({20, top, 35, 35}, "live_discussion");
    comment->setAccessibleName("评论");
    comment->onTap({this, &MovieController::inputHandler});
    m_diggButton = bar->add<ui::Button>({width() - 15 - 35, top, 35, 35}, "live_zan_normal");
    m_diggButton->setImage("live_zan_highlight", ui::Button::Highlighted);
    m_diggButton->setAccessibleName("点赞");
    m_diggButton->onTap({this, &MovieController::diggHandler});
    // Placed from the like button's left edge, so that button must exist first. At a width of 375
    // the like button starts at 325 and this one at 280.
    m_filterButton = bar->add<ui::Button>({m_diggButton->left() - 10 - 35, top, 35, 35}, "live_filterNormal");
    m_filterButton->setImage("live_filterSelected", ui::Button::Selected);
    m_filterButton->setAccessibleName("只看主持人");
    m_filterButton->onTap({this, &MovieController::filterHandler});
}

// Loading and showing

void MovieController::loadRoom()
{
    NetWorkTools::postRequest("live/live_info", {{"live_id", m_liveID}},
                              {this, [this](const Value &reply) { showRoom(reply); }});
}

void MovieController::showRoom(const Value &reply)
{
    // Any other code leaves the screen as it was built: no status, no player and no channel.
    if (reply["code"].text() != "1")
        return;
    m_liveInfo = reply["data"];
    const Value &info = m_liveInfo;
    // This screen handles type "2" alone. For another type the alert's button leaves the room, and
    // nothing below is read.
    if (info["type"].text() != "2") {
        ui::showAlert("提示", "请下载最新版App", {{.title = "确定", .run = {this, [this] { pop(); }}}});
        return;
    }
    m_liveStatus = info["status"].text();
    m_startTime = info["start_time"].text();
    m_socketUrl = info["web_socket_address"].text();
    m_rtmpUrl = info["rtmp_live_url"].text();
    m_playbackUrl = info["rec_url"].text();
    m_joinNums = info["join_nums"].text();
    m_diggNums = info["digg_count"].text();
    m_preparePicUrl = info["start_img"].text();
    m_endPicUrl = info["end_img"].text();
    m_userInfo = info["user_info"];
    // Feeds the minimum pause between likes and between comments. A negative number from the
    // server is raised to 0.
    m_frequency = std::max<qint64>(0, info["frequency"].integer());
    // The key is matched exactly as it is spelled here. The block is optional, and without it the
    // strip stays hidden and the table keeps its inset.
    if (info.has("subcribe_data")) {
        m_subUrl = info["subcribe_data"]["url"].text();
        m_subscribeButton->setTitle(info["subcribe_data"]["title"].text());
        m_subscribeButton->setHidden(false);
        // The strip is translucent and lies over the table's top: the first row starts below it and
        // only scrolls under it.
        QMarginsF inset = m_table->contentInset();
        inset.setTop(subscribeHeight);
        m_table->setContentInset(inset);
        // At offset 0 the first row would lie under the strip; at -25 it starts at the strip's
        // lower edge. The inset alone does not move a table that stands at 0.
        if (m_table->contentOffset().y() > -subscribeHeight)
            m_table->setContentOffset({0, -subscribeHeight});
    }
    // Has to follow the assignments above: the phases read the addresses, the start time and the
    // pictures from the members, not from the reply.
    liveStatusHandler(false);

    m_speakerAvatar->setImageUrl(info["speaker_info"]["avatar"].text());
    m_nameLabel->setText(info["speaker_info"]["name"].text());
    setJoinNums(m_joinNums);
    openChannel();
    // An empty result means there is no count worth showing, and the like strip then stays
    // transparent.
    m_diggNums = live::filterDiggNums(m_diggNums);
    if (!m_diggNums.isEmpty())
        showDiggCount(m_diggNums);
}

// Used by the first reply and by pushes alike. The member keeps the count as it came, and only the
// label gets the formatted text.
void MovieController::setJoinNums(const QString &count)
{
    m_joinNums = count;
    m_joinLabel->setText(live::settingJoinNumsString(live::joinNumsText(count)));
}

void MovieController::showDiggCount(const QString &count)
{
    m_diggView->setAlpha(1);
    m_diggView->setDiggStr(count);
}

// The channel

void MovieController::openChannel()
{
    // One channel at a time, and only to an address that passes the check. Without a channel the
    // room still shows what showRoom and getLatest fetched.
    if (m_channel || !live::isChannelAddress(QUrl(m_socketUrl)))
        return;
    m_channel = std::make_unique<WebSocket>();
    m_channel->open(QUrl(m_socketUrl), {.opened = {this, &MovieController::channelOpened},
                                        .text = {this, &MovieController::takeFrame},
                                        .failed = {this, [this](const QString &) { channelEnded(); }},
                                        .closed = {this, &MovieController::channelEnded}});
}

void MovieController::channelOpened()
{
    // Tells the server which room this connection belongs to. The id goes as a JSON number here,
    // while the HTTP requests send it as it is stored.
    const QJsonObject init{{"live_id", m_liveID.toLongLong()}, {"type", "init"},
                           {"client_id", pushClientId()},      {"os", "ios"},
                           {"sdk", device::systemVersion()},   {"soft", app()->deployment().appVersion},
                           {"user_id", SaveInfo::getLoginID()}};
    m_channel->send(QString::fromUtf8(QJsonDocument(init).toJson(QJsonDocument::Indented)));
}

// No message and no new attempt: the room only stops hearing pushes.
void MovieController::channelEnded()
{
    // Failure and closing both lead here, so a second call may come after the channel has gone.
    if (!m_channel)
        return;
    // The connection is told of its end by a signal that it still sends; it goes afterwards.
    Clock::after(0, {this, [this] { m_channel.reset(); }});
}

// Sorts one pushed frame by its type: 99 carries status items, 50 carries likes and comments. A
// frame of another type can still update the number of viewers, since that is read before the
// types are told apart.
void MovieController::takeFrame(const QString &text)
{
    const std::optional<live::Frame> frame = live::parseFrame(text);
    if (!frame)
        return;
    if (frame->joinNums)
        setJoinNums(*frame->joinNums);
    if (frame->type == 99) {
        for (const Value &item : frame->items) {
            // A status that is no number says nothing the room could follow.
            if (item["status"].type() != Value::Type::Integer || item["live_id"].isList() ||
                item["live_id"].isDict())
                continue;
            // Without the room's id the room keeps its own: its likes and comments still reach it.
            if (const QString id = item["live_id"].text(); !id.isEmpty())
                m_liveID = id;
            // Addresses from a push play and load only over http(s).
            const auto address = [&item](const char *key) {
                const QString value = item[key].text();
                return live::isMediaAddress(value) ? value : QString();
            };
            // A push replaces all four addresses, and one that is missing or not accepted becomes
            // empty instead of keeping its old value. They are set before liveStatusHandler, which
            // reads them.
            m_rtmpUrl = address("rtmp_live_url");
            m_liveStatus = item["status"].text();
            m_playbackUrl = address("rec_url");
            m_preparePicUrl = address("start_img");
            m_endPicUrl = address("end_img");
            // Runs once per item, in order, so with several items in one frame the last one is
            // handled last and its addresses stay.
            liveStatusHandler(true);
        }
    } else if (frame->type == 50) {
        // Lets a whole frame of comments cost one table update, and a frame of likes alone cost
        // none.
        bool appended = false;
        for (const Value &item : frame->items) {
            if (live::isLikeEvent(item)) {
                // A like without a whole number is skipped here and never falls through to the
                // comments below.
                const Value count = item["digg_count"];
                if (count.type() != Value::Type::Integer)
                    continue;
                m_diggView->setDiggStr(QString::number(count.integer()));
                m_diggView->addDiggInfo(item);
                continue;
            }
            const qint64 role = item["type"].integer();
            if (role == 1 || role == 2 || !m_isFilter) {
                appendMovieDict(item);
                appended = true;
            }
        }
        if (appended)
            reloadComments(true);
    }
}

// Status

void MovieController::liveStatusHandler(bool isPush)
{
    switch (live::phaseFor(m_liveStatus.toInt(), isPush)) {
    case live::Phase::Prepare:
        m_statusLabel->setText("准备中...");
        // A repeated "prepare" keeps the countdown that is showing instead of laying a second
        // picture over it.
        if (!m_prepareImgView)
            setupPrepareView();
        break;
    case live::Phase::Live:
        m_statusLabel->setText("直播中...");
        // Does nothing while a player exists, so a repeated "live" push does not interrupt the
        // running stream.
        setupPlayerView(true);
        removePrepareView();
        break;
    case live::Phase::Replay:
        removePrepareView();
        // The live player has to go first, because setupPlayerView returns at once while there is
        // one and the recording would never load.
        destroyPlayer();
        m_statusLabel->setText("回放中...");
        setupPlayerView(false);
        break;
    case live::Phase::Ended:
        // Clears the old picture first: showEndPicture overwrites m_prepareImgView, and a
        // countdown picture still standing there would stay on the screen with nothing pointing to
        // it.
        removePrepareView();
        destroyPlayer();
        // The end picture is added to the screen itself, while in full screen the black video area
        // covers the whole window. Going back first is what makes the picture visible.
        if (m_fullScreen)
            toHalfScreen();
        m_statusLabel->setText("直播已结束");
        showEndPicture();
        break;
    }
}

void MovieController::setupPrepareView()
{
    m_prepareImgView = add<ui::ImageView>({0, topBarHeight, width(), m_playViewHei});
    m_prepareImgView->setImageUrl(m_preparePicUrl, "live_playerImage");
    ui::View *strip =
        m_prepareImgView->add<ui::View>({0, m_playViewHei - 30, width(), 30}, ui::rgb(0x000000, 0.1));
    m_countdownLabel =
        strip->add<ui::Label>({15, 0, width() - 30, 30}, QString(), ui::font(12), theme::white);
    // Called once directly, so that the label has its text without waiting a minute for the timer.
    updateCountdown();
    m_countdownTimer.startRepeating(countdownSeconds, {this, &MovieController::updateCountdown});
}

void MovieController::updateCountdown()
{
    // removePrepareView does not stop the timer; the cleared label pointer is what turns later
    // ticks into nothing.
    if (!m_countdownLabel)
        return;
    // When no text can be made from the start time, the label keeps what it last showed.
    if (const auto text = live::countdownText(m_startTime, Clock::now()))
        m_countdownLabel->setText(*text);
}

void MovieController::removePrepareView()
{
    if (!m_prepareImgView)
        return;
    m_prepareImgView->removeFromSuperview();
    m_prepareImgView = nullptr;
    // The label lives inside the picture and leaves with it, so the pointer must be cleared at the
    // same moment.
    m_countdownLabel = nullptr;
}

// The end picture takes the count-down's place, so a later "live" removes it and a later "prepare"
// finds the place taken.
void MovieController::showEndPicture()
{
    m_prepareImgView = add<ui::ImageView>({0, topBarHeight, width(), m_playViewHei});
    m_prepareImgView->setImageUrl(m_endPicUrl, "live_playerImage");
}

// Takes down whatever setupPlayerView built, and does no harm when there is nothing to take down.
// The timers stop first because their callbacks use the controls. The spinner and the centre
// button belong to the video area, so they are only hidden and serve the next player.
void MovieController::destroyPlayer()
{
    m_progressTimer.stop();
    m_controlBarTimer.stop();
    if (m_player) {
        m_player->destroy();
        m_player.reset();
    }
    if (m_playerView) {
        m_playerView->removeFromSuperview();
        m_playerView = nullptr;
    }
    if (m_firstFrameView) {
        m_firstFrameView->removeFromSuperview();
        m_firstFrameView = nullptr;
    }
    if (m_controlBar) {
        m_controlBar->removeFromSuperview();
        m_controlBar = nullptr;
        // These are children of the control bar and go with it. The null pointers are what
        // updateProgress, startPlaying and the full-screen methods test for.
        m_playButton = nullptr;
        m_fullScreenButton = nullptr;
        m_slider = nullptr;
        m_playedLabel = m_remainingLabel = nullptr;
    }
    m_centerPlayButton->setHidden(true);
    hideSpinner();
}

// The player

void MovieController::setupPlayerView(bool live)
{
    if (m_player)
        return;
    m_playerView = m_videoArea->add<VideoSurface>(m_videoArea->bounds());
    m_playerView->setBackgroundColor(theme::white);
    m_playerView->onTap({this, [this] { tapHandle(); }});
    // The new surface was just added on top, so both are adopted again to lie above it.
    m_videoArea->adopt(m_spinner);
    m_videoArea->adopt(m_centerPlayButton);
    m_player = std::make_unique<VideoPlayer>(
        m_playerView, VideoPlayer::Settings{.timeoutMs = 25000, .dropBufferMs = 8000, .live = live});
    buildControlBar(live);
    // The handlers are attached before prepare is called, so that a signal sent early is not
    // missed.
    m_player->prepared.add({this, &MovieController::onVideoPrepared});
    m_player->failed.add({this, &MovieController::onVideoError});
    m_player->finished.add({this, &MovieController::playbackDidFinish});
    m_player->startedCaching.add({this, &MovieController::showSpinner});
    m_player->endedCaching.add({this, &MovieController::hideSpinner});
    m_player->seekDone.add({this, [this] { m_seeking = false; }});
    m_player->startFrame.add({this, &MovieController::takeFirstFrame});
    // A fresh player has neither ended nor been dragged. Either flag left over from the last one
    // would make updateProgress return early.
    m_replay = m_seeking = false;

    const QString address = live ? m_rtmpUrl : m_playbackUrl;
    if (m_player->prepare(QUrl(address)) != VideoPlayer::Success)
        return;
    // A stream starts by itself, with the spinner until it is prepared. A recording is only
    // prepared and waits under the paused look for a tap.
    if (live) {
        m_centerPlayButton->setHidden(true);
        if (m_player->play() != VideoPlayer::Success)
            return;
        showSpinner();
        return;
    }
    m_progressTimer.startRepeating(1, {this, &MovieController::updateProgress});
    updateProgress();
    showPausedLook();
    showSpinner();
}

void MovieController::buildControlBar(bool live)
{
    // A recording gets a still picture over its surface, filled by takeFirstFrame. It ignores
    // touches so that taps still reach the surface and toggle the controls.
    if (!live) {
        m_firstFrameView = m_videoArea->add<ui::ImageView>(m_videoArea->bounds());
        m_firstFrameView->setTouches(Touches::Ignores);
    }
    const double w = m_videoArea->width();
    m_controlBar = m_videoArea->add<ui::View>({0, m_playViewHei - controlBarHeight, w, controlBarHeight});
    m_controlBar->setTouches(Touches::Passes);
    m_playButton = m_controlBar->add<ui::Button>({0, 0, 40, controlBarHeight}, "live_pause");
    // Selected means paused: the button then shows the play picture. playBtnHandler decides by
    // this state, so code that starts or pauses the video has to keep it in step.
    m_playButton->setImage("live_play", ui::Button::Selected);
    m_playButton->setAccessibleName("播放");
    m_playButton->onTap({this, &MovieController::playBtnHandler});
    m_fullScreenButton = m_controlBar->add<ui::Button>({w - 40, 0, 40, 40}, "live_fullscreen");
    m_fullScreenButton->setImage("live_halfscreen", ui::Button::Selected);
    m_fullScreenButton->setAccessibleName("全屏");
    m_fullScreenButton->onTap({this, &MovieController::fullScreenHandle});
    // A stream has no times and no slider. Their null pointers are how the other methods tell the
    // two kinds of player apart.
    if (live)
        return;
    m_playedLabel = timeLabel(m_controlBar, {45, 0, 65, controlBarHeight}, Qt::AlignRight);
    m_remainingLabel = timeLabel(m_controlBar, {w - 40 - 5 - 65, 0, 65, controlBarHeight}, Qt::AlignLeft);
    // The slider fills the gap between the two times. With w = 375 the played time ends at 110 and
    // the remaining time starts at 265, so the slider runs from 115 for 145 units.
    const double sliderLeft = m_playedLabel->right() + 5;
    m_slider = m_controlBar->add<ui::Slider>(
        {sliderLeft, 0, m_remainingLabel->left() - 5 - sliderLeft, controlBarHeight});
    m_slider->setThumbImage("movieTicketsPayType_select");
    m_slider->setRange(0, 1);
    m_slider->setValue(0);
    m_slider->onBegan({this, &MovieController::durationSliderTouchBegan});
    m_slider->onEnded({this, &MovieController::durationSliderTouchEnded});
}

void MovieController::durationSliderTouchBegan()
{
    // Keeps updateProgress from pulling the thumb away under the finger. The flag is cleared by
    // the player's seekDone and not when the finger lifts, so the thumb does not jump back to the
    // old position while the seek is under way.
    m_seeking = true;
}

void MovieController::durationSliderTouchEnded(double milliseconds)
{
    // The slider's range is set from the duration in milliseconds, so its value can go to the
    // player unchanged.
    if (m_player)
        m_player->seek(milliseconds);
}

void MovieController::onVideoPrepared()
{
    const double duration = m_player->duration();
    if (m_slider) {
        // A duration of 0 would leave the slider an empty range, so its upper end is at least 1.
        m_slider->setRange(0, std::max(1.0, duration));
        m_slider->setValue(m_player->position());
    }
    hideSpinner();
    // Without a duration there is nothing to pause or seek in, so the play button goes, and with
    // it the slider and times if this player has them. The two labels are created together, so
    // testing one is enough.
    if (duration == 0) {
        m_playButton->setHidden(true);
        if (m_slider)
            m_slider->setHidden(true);
        if (m_playedLabel) {
            m_playedLabel->setHidden(true);
            m_remainingLabel->setHidden(true);
        }
    }
}

// Only the play button takes the paused look: the centre button stays as it was.
void MovieController::onVideoError()
{
    // Makes the next startPlaying prepare the address again. It is set before the error is looked
    // up, so it also holds for codes that have no message and return below.
    m_replay = true;
    if (m_playButton)
        m_playButton->setSelected(true);
    const auto error = live::playerError(m_player->errorCode());
    if (!error)
        return;
    if (error->hidesSpinner)
        hideSpinner();
    m_player->reset();
    ui::showAlert("", error->message, {{.title = "OK"}});
}

// Only the room's own player's end shows the centre button: an end elsewhere in the app is no concern here.
void MovieController::playbackDidFinish()
{
    // Stops updateProgress from overwriting the times set below, and makes the next start prepare
    // the video again.
    m_replay = true;
    showPausedLook();
    m_player->stop();
    // updateProgress saved these texts while the video ran. If it never knew a duration, both
    // labels fall back to zero.
    const bool saved = !m_playbackTotalTimeStr.isEmpty();
    if (m_playedLabel) {
        m_playedLabel->setText(saved ? m_playbackStartTimeStr : "00:00:00");
        m_remainingLabel->setText(saved ? m_playbackTotalTimeStr : "00:00:00");
    }
    if (m_slider)
        m_slider->setValue(0);
    if (m_firstFrameView)
        m_firstFrameView->setHidden(false);
}

void MovieController::showSpinner()
{
    m_spinner->setHidden(false);
    m_spinner->startAnimating();
    // The still picture and the control bar are added after the spinner, so it is brought to the
    // front each time it is shown.
    m_videoArea->adopt(m_spinner);
    ui::animate(0.2, [this] { m_spinner->setAlpha(1); });
}

void MovieController::hideSpinner()
{
    ui::animate(0.2, [this] { m_spinner->setAlpha(0); }, {this, [this] {
                                                              // Stopped and hidden only once the fade has ended,
                                                              // otherwise it would vanish at once.
                                                              m_spinner->stopAnimating();
                                                              m_spinner->setHidden(true);
                                                          }});
}

// A recording that has ended keeps the times that its end showed until it plays again: the stopped
// player knows no duration.
void MovieController::updateProgress()
{
    if (m_seeking || m_replay || !m_player || !m_slider)
        return;
    const double duration = m_player->duration();
    if (duration > 0)
        m_slider->setRange(0, duration);
    m_slider->setValue(m_player->position());
    // Whole milliseconds turned into seconds: a position of 65400.7 becomes 65400 and then 65.4.
    const double played = std::floor(m_slider->value()) / 1000;
    const double total = std::floor(duration) / 1000;
    m_playedLabel->setText(live::clockText(played));
    // A position beyond the duration is shown with a minus sign: 61 seconds played of 60 gives "-"
    // and the clock text for 1.
    const QString remaining =
        total - played < 0 ? "-" + live::clockText(played - total) : live::clockText(total - played);
    m_remainingLabel->setText(remaining);
    // Saved once, at the first tick with a known duration and no overrun, for playbackDidFinish to
    // show. After that the text is no longer empty, so later ticks leave it alone.
    if (!remaining.contains('-') && m_playbackTotalTimeStr.isEmpty() && total > 0) {
        m_playbackStartTimeStr = "00:00:00";
        m_playbackTotalTimeStr = remaining;
    }
}

void MovieController::takeFirstFrame()
{
    if (!m_firstFrameView || !m_player)
        return;
    // Asks for the frame in device pixels, so it stays sharp: a 375 by 211 view at a ratio of 2
    // wants 750 by 422. A null image leaves the picture as it was.
    const QImage frame =
        m_player->currentFrame((m_firstFrameView->size() * m_firstFrameView->devicePixelRatioF()).toSize());
    if (!frame.isNull())
        m_firstFrameView->setImage(frame);
}

void MovieController::startPlaying()
{
    if (!m_player)
        return;
    // After an end or an error the player has to be prepared again before it can play. The
    // recording is preferred, and the stream's address serves when there is none.
    if (m_replay) {
        m_player->prepare(QUrl(m_playbackUrl.isEmpty() ? m_rtmpUrl : m_playbackUrl));
        m_replay = m_seeking = false;
    }
    m_player->play();
    if (m_playButton)
        m_playButton->setSelected(false);
    m_centerPlayButton->setHidden(true);
    // The still picture would otherwise cover the moving video.
    if (m_firstFrameView)
        m_firstFrameView->setHidden(true);
}

// Changes only the buttons and leaves the player alone; pausing or stopping it is up to the
// caller.
void MovieController::showPausedLook()
{
    if (m_playButton)
        m_playButton->setSelected(true);
    m_centerPlayButton->setHidden(false);
    m_videoArea->adopt(m_centerPlayButton);
}

void MovieController::playBtnHandler()
{
    if (!m_player)
        return;
    if (m_playButton->isSelected()) {
        startPlaying();
        return;
    }
    m_player->pause();
    showPausedLook();
}

void MovieController::playbackPlayerStatus()
{
    startPlaying();
}

// Toggles the controls for a tap and also hides them for the timer. Once they have faded in, the
// timer calls this method again after 2 seconds, finds them visible and fades them out.
void MovieController::tapHandle()
{
    if (!m_controlBar)
        return;
    if (m_controlBar->alpha() == 0) {
        ui::animate(0.2, [this] { m_controlBar->setAlpha(1); },
                    {this, [this] {
                         m_controlBarTimer.startOnce(2, {this, &MovieController::tapHandle});
                     }});
        return;
    }
    ui::animate(0.2, [this] { m_controlBar->setAlpha(0); });
    // A tap may hide the controls before the timer fires. Left running, the timer would then find
    // them hidden and bring them back.
    m_controlBarTimer.stop();
}

void MovieController::fullScreenHandle()
{
    if (m_fullScreen)
        toHalfScreen();
    else
        toFullScreen();
}

// The desktop turns the window rather than the views: the video area fills it sideways.
void MovieController::toFullScreen()
{
    m_fullScreen = true;
    if (m_fullScreenButton)
        m_fullScreenButton->setSelected(true);
    ui::Window &window = ui::keyWindow();
    // The window is turned before its bounds are read, so the video area gets the sideways size.
    window.setLandscape(true);
    window.adopt(m_videoArea);
    m_videoArea->setFrame(window.bounds());
    const double w = m_videoArea->width();
    const double h = m_videoArea->height();
    // The surface and the still picture are resized by hand along with their parent. A stream has
    // no still picture, hence the null test.
    for (ui::View *each : {static_cast<ui::View *>(m_playerView), static_cast<ui::View *>(m_firstFrameView)})
        if (each)
            each->setFrame({0, 0, w, h});
    if (m_controlBar) {
        // The same layout as in buildControlBar with the new width. For a 667 by 375 window the
        // bar's top is 335, the full-screen button moves to 627, the remaining time to 557, and
        // the slider grows to 437.
        m_controlBar->setFrame({0, h - controlBarHeight, w, controlBarHeight});
        m_fullScreenButton->setLeft(w - 40);
        if (m_slider) {
            m_remainingLabel->setLeft(w - 40 - 5 - 65);
            m_slider->setWidth(m_remainingLabel->left() - 5 - m_slider->left());
        }
    }
    m_spinner->setCenter({w / 2, h / 2});
    m_centerPlayButton->setCenter({w / 2, h / 2});
}

// Undoes toFullScreen step by step. It also runs for the "ended" phase, after destroyPlayer has
// cleared the controls, so each of them is tested before use.
void MovieController::toHalfScreen()
{
    m_fullScreen = false;
    if (m_fullScreenButton)
        m_fullScreenButton->setSelected(false);
    ui::keyWindow().setLandscape(false);
    adopt(m_videoArea);
    m_videoArea->setFrame({0, topBarHeight, width(), m_playViewHei});
    const double w = width();
    for (ui::View *each : {static_cast<ui::View *>(m_playerView), static_cast<ui::View *>(m_firstFrameView)})
        if (each)
            each->setFrame({0, 0, w, m_playViewHei});
    if (m_controlBar) {
        m_controlBar->setFrame({0, m_playViewHei - controlBarHeight, w, controlBarHeight});
        m_fullScreenButton->setLeft(w - 40);
        if (m_slider) {
            m_remainingLabel->setLeft(w - 40 - 5 - 65);
            m_slider->setWidth(m_remainingLabel->left() - 5 - m_slider->left());
        }
    }
    m_spinner->setCenter({w / 2, m_playViewHei / 2});
    m_centerPlayButton->setCenter({w / 2, m_playViewHei / 2});
    // The strips and the list lie above the video area's old place only while it is away.
    if (m_prepareImgView)
        m_prepareImgView->raise();
}

// Appearing

void MovieController::viewWillAppear()
{
    if (m_player)
        m_player->play();
}

void MovieController::viewDidDisappear()
{
    // Covered by a screen pushed over it: the video waits with the paused look.
    if (!m_player)
        return;
    m_player->pause();
    showPausedLook();
}

// Likes and comments

void MovieController::getLatest()
{
    m_msgArray.clear();
    m_hostMsgArray.clear();
    NetWorkTools::postRequest("live/comment_list", {{"live_id", m_liveID}},
                              {this, [this](const Value &reply) {
                                   for (const Value &item : reply["data"].list()) {
                                       if (!item.isDict())
                                           continue;
                                       auto model = MovieModel::from(item);
                                       keepIfWaiting(model);
                                       // Prepending turns the reply's order round: c3, c2, c1 is
                                       // stored as c1, c2, c3. Pushed comments are appended, so
                                       // the newest row is the bottom one either way.
                                       m_msgArray.prepend(model);
                                       if (model->type == "1" || model->type == "2")
                                           m_hostMsgArray.prepend(model);
                                   }
                                   m_onlistMsgArray = &m_msgArray;
                                   m_table->reloadData();
                               }});
}

// Only stores the comment; the caller updates the table once for the whole frame. Both lists share
// the same model object, so a picture that arrives for one is there for the other too.
void MovieController::appendMovieDict(const Value &item)
{
    auto model = MovieModel::from(item);
    keepIfWaiting(model);
    m_msgArray.append(model);
    if (model->type == "1" || model->type == "2")
        m_hostMsgArray.append(model);
}

// Comments only ever come at the end, so the table asks about the new rows alone, unless a picture has
// come since the last reload and changed the height of its row.
void MovieController::reloadComments(bool appendedOnly)
{
    // Counted before the sweep, when this frame's new models are already in the list. An equal
    // count afterwards means no older row has changed, so adding rows is enough; 3 before and 2
    // after means a full reload.
    const size_t waiting = m_waitingPictures.size();
    std::erase_if(m_waitingPictures, [](const std::weak_ptr<MovieModel> &each) {
        const auto model = each.lock();
        return !model || !model->isWaitingForPicture();
    });
    if (appendedOnly && m_waitingPictures.size() == waiting)
        m_table->appendRows();
    else
        m_table->reloadData();
    scrollToNewest(true);
}

// A picture that comes changes its row's height: the table is drawn again at once, so that the row does
// not keep its placeholder until the next comment, and a list that showed its newest row still does.
void MovieController::keepIfWaiting(const std::shared_ptr<MovieModel> &model)
{
    if (!model->isWaitingForPicture())
        return;
    // Held weakly: the list must not keep a comment alive, and the sweep in reloadComments drops
    // those that have gone.
    m_waitingPictures.push_back(model);
    model->pictureCame = {this, [this] {
                              // Measured before the reload, which changes the content height. With
                              // 1000 units of content in a table of 400 the end is 600, and an
                              // offset of 599 or more counts as showing the newest row.
                              const double end = m_table->contentSize().height() - m_table->height();
                              const bool showsNewest = m_table->contentOffset().y() >= end - 1;
                              m_table->reloadData();
                              if (showsNewest)
                                  scrollToNewest(false);
                          }};
}

void MovieController::scrollToNewest(bool animated)
{
    // 1000 units of content in a table of 400 scroll to 600. A list shorter than the table goes to
    // its top instead, which is -25 when the subscribe strip is shown, so the first row stays
    // clear of it.
    const double overflow = m_table->contentSize().height() - m_table->height();
    if (overflow > 0)
        m_table->setContentOffset({0, overflow}, animated ? 0.25 : 0.0);
    else
        m_table->setContentOffset({0, -m_table->contentInset().top()});
}

void MovieController::filterHandler()
{
    m_isFilter = !m_filterButton->isSelected();
    m_filterButton->setSelected(m_isFilter);
    // The two lists differ in length and order of rows, so the pointer is followed by a full
    // reload rather than by added rows.
    m_onlistMsgArray = m_isFilter ? &m_hostMsgArray : &m_msgArray;
    m_table->reloadData();
    if (!m_onlistMsgArray->isEmpty())
        scrollToNewest(false);
}

void MovieController::diggHandler()
{
    // The pause is counted from the last answer, not from the last tap, because m_diggDate is set
    // when a reply or a failure comes in.
    if (live::isTooSoon(m_diggDate, Clock::now(), m_frequency)) {
        hud::show("您点赞太频繁了", this);
        return;
    }
    // The user's type goes into the request. Until showRoom has stored the user's details, a tap
    // does nothing.
    if (!m_userInfo.isDict())
        return;
    NetWorkTools::postRequest("live/digg", {{"live_id", m_liveID}, {"type", m_userInfo["type"].text()}},
                              {this,
                               [this](const Value &reply) {
                                   const qint64 count = reply["data"]["digg_count"].integer();
                                   // A missing or zero count leaves the strip with the number it
                                   // already shows.
                                   if (count > 0) {
                                       m_diggNums = live::filterDiggNums(QString::number(count));
                                       showDiggCount(m_diggNums);
                                   }
                                   m_diggDate = Clock::now();
                               }},
                              {this, [this](const RequestFailure &) { m_diggDate = Clock::now(); }});
}

void MovieController::inputHandler()
{
    // Made at the first use and then shown again, so the finish handler is attached once per input
    // view.
    if (!m_inputView) {
        m_inputView = EmojiInputView::make(this, InputViewTypeLive);
        m_inputView->setInputFinishBlock({this, &MovieController::sendText});
    }
    m_inputView->showInView(this);
}

void MovieController::sendText(const QString &text)
{
    // Checked before the input is cleared, so a text refused for coming too soon is still there to
    // be sent again.
    if (live::isTooSoon(m_inputDate, Clock::now(), m_frequency)) {
        hud::show("您评论太频繁了", this);
        return;
    }
    if (!m_userInfo.isDict())
        return;
    if (m_inputView)
        m_inputView->clearText();
    // Success and failure both restart the pause. The sent comment is not added to the list here;
    // rows come only from getLatest and from pushed frames.
    const auto answered = [this] { m_inputDate = Clock::now(); };
    NetWorkTools::postRequest("live/add_comment",
                              {{"live_id", m_liveID}, {"content", text}, {"type", m_userInfo["type"].text()}},
                              {this, [answered](const Value &) { answered(); }},
                              {this, [answered](const RequestFailure &) { answered(); }});
}
