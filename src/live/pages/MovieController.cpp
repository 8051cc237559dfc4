/*
 * Builds the live room's screen and steers it by a status. The room record, fetched once by
 * loadRoom(), fills the fields, hands the video its addresses, runs liveStatusHandler() and then
 * opens the channel. From there takeFrame() sorts what arrives: status items overwrite the same
 * fields and run liveStatusHandler() again, chat items go to the like strip or the comment list.
 * Addresses have to reach the video before the status runs, since the status is what sets up the
 * player.
 */
#include "live/pages/MovieController.h"

#include "circle/composer/EmojiInputView.h"
#include "foundation/widgets/Messages.h"
#include "live/LiveRules.h"
#include "live/pages/LiveChannel.h"
#include "live/views/LiveDiggView.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"

#include <cmath>

namespace {

constexpr double topBarHeight = 70;
constexpr double stripHeight = 30;
constexpr double subscribeHeight = 25;
constexpr double bottomBarHeight = 45;
constexpr double countdownSeconds = 60;
const QColor yellowText = ui::rgb(0xF8F706);

} // namespace

// The channel object exists from the start, so hasChannel() and the destructor use it unchecked;
// its socket is opened later, in showRoom().
MovieController::MovieController(const route::LiveRoom &route)
    : m_liveID(route.id), m_channel(std::make_unique<LiveChannel>())
{
    setNavigationBarHidden(true);
    holdOwner(*m_channel);
}

MovieController::~MovieController()
{
    // The channel goes without a close frame, and the player with the screen.
    m_channel->close();
    // The video is made in viewDidLoad(), so a controller destroyed before its view was loaded has
    // none.
    if (!m_video)
        return;
    m_video->destroyPlayer();
    // In full screen the video lies on the window, which outlives the screen.
    if (m_video->isFullScreen()) {
        ui::keyWindow().setLandscape(false);
        m_video->removeFromSuperview();
    }
}

void MovieController::goBack()
{
    if (m_video->isFullScreen())
        m_video->toHalfScreen();
    else
        BaseController::goBack();
}

// Already true while the socket is still connecting, as it tells whether a socket is held.
bool MovieController::hasChannel() const
{
    return m_channel->isOpen();
}

// Building

void MovieController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // A width of 375 gives 210.9375, rounded up to 211. The list then starts at 311: the 100 added
    // is the top bar's 70 and the like strip's 30.
    m_playViewHei = std::ceil(width() * 9 / 16);
    const double commentsTop = m_playViewHei + 100;
    // Made before the bars and strips, so that those added later lie over the table.
    m_comments =
        std::make_unique<LiveCommentList>(*this, ui::Rect{0, commentsTop, width(), height() - commentsTop});
    holdOwner(*m_comments);
    buildTopBar();
    buildVideoArea();
    buildStrips();
    buildBottomBar();
    // Asking for the history empties the lists, so it comes before loadRoom(), whose answer opens
    // the channel. The history is put in front of what is there, so the two answers may come in
    // either order.
    m_comments->getLatest(m_liveID);
    loadRoom();
}

void MovieController::buildTopBar()
{
    ui::View *bar = add<ui::View>({0, 0, width(), topBarHeight}, ui::rgb(0x2E2E2E));
    // 70 - 10 - 30 puts the pill 30 from the top and 10 above the bar's lower edge; the box on the
    // right uses the same sum.
    ui::View *pill = bar->add<ui::View>({15, topBarHeight - 10 - 30, 130, 30}, ui::rgb(0x000000, 0.3));
    pill->setCornerRadius(15);
    m_speakerAvatar = pill->add<ui::ImageView>({12, 4, 22, 22});
    m_speakerAvatar->setCornerRadius(11);
    m_nameLabel = pill->add<ui::Label>({40, 1, 86, 14}, QString(), ui::font(12), theme::white);
    m_statusLabel = pill->add<ui::Label>({40, 15, 86, 14}, QString(), ui::font(12), yellowText);

    ui::View *box =
        bar->add<ui::View>({width() - 15 - 102, topBarHeight - 10 - 30, 102, 30}, ui::rgb(0x000000, 0.3));
    box->setCornerRadius(3);
    m_joinLabel =
        box->add<ui::Label>({4, 0, 102 - 32 - 4, 30}, QString(), ui::font(12), theme::white, Qt::AlignCenter);
    m_joinLabel->setNumberOfLines(2);
    auto *close = box->add<ui::Button>({102 - 32, 1.5, 32, 27}, "live_close");
    close->setAccessibleName("关闭");
    close->onTap({this, [this] { pop(); }});
}

void MovieController::buildVideoArea()
{
    m_video = add(std::make_unique<LivePlayerView>(ui::Rect{0, topBarHeight, width(), m_playViewHei}));
    // The strips and the list lie above the video area's old place only while it is away.
    m_video->returnedToHalfScreen = {this, [this] {
                                         // The picture has the same frame as the video, so it has
                                         // to come to the front again once the video is back on
                                         // the screen. It is null while no picture is shown.
                                         if (m_prepareImgView)
                                             m_prepareImgView->raise();
                                     }};
}

void MovieController::buildStrips()
{
    const double stripTop = topBarHeight + m_playViewHei;
    m_diggView = add<LiveDiggView>({0, stripTop, width(), stripHeight});
    m_diggView->setBackgroundColor(ui::rgb(0x474747));
    // Invisible until showDiggCount() has a count to show.
    m_diggView->setAlpha(0);
    // Starts where the table starts (70 + 211 + 30 = 311 at a width of 375), so it covers the
    // table's first 25 points. It stays hidden until the record brings subcribe_data, and
    // showRoom() then insets the table by the same height.
    m_subscribeButton = add<ui::Button>({0, stripTop + stripHeight, width(), subscribeHeight});
    m_subscribeButton->setFont(ui::font(12));
    m_subscribeButton->setTitleColor(ui::rgb(0x666666));
    m_subscribeButton->setBackgroundColor(QColor::fromRgbF(1, 1, 0.57, 0.7));
    m_subscribeButton->setHidden(true);
    // The server's address opens in the web page only over http(s).
    m_subscribeButton->onTap({this, [this] {
                                  if (live::isMediaAddress(m_subUrl))
                                      push(route::WebPage{.url = m_subUrl});
                              }});
}

void MovieController::buildBottomBar()
{
    ui::View *bar = add<ui::View>({0, height() - bottomBarHeight, width(), bottomBarHeight});
    // The bar spans the whole width over the end of the list; touches beside its buttons are meant
    // for the comments below.
    bar->setTouches(Touches::Passes);
    const double top = bottomBarHeight - 5 - 35;
    auto *comment = bar->add<ui::Button>({20, top, 35, 35}, "live_discussion");
    comment->setAccessibleName("评论");
    comment->onTap({this, &MovieController::inputHandler});
    m_diggButton = bar->add<ui::Button>({width() - 15 - 35, top, 35, 35}, "live_zan_normal");
    m_diggButton->setImage("live_zan_highlight", ui::Button::Highlighted);
    m_diggButton->setAccessibleName("点赞");
    m_diggButton->onTap({this, &MovieController::diggHandler});
    // Placed from the like button's left edge, so that button has to be built first.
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
    // Any other code leaves the screen as built: no status is run and the channel stays unopened.
    if (reply["code"].text() != "1")
        return;
    // Kept in a member, and info below refers to it, so the reference holds for the whole method.
    m_liveInfo = reply["data"];
    const Value &info = m_liveInfo;
    // The alert's one button leaves the room. Returning here keeps the player and the channel from
    // being started behind it.
    if (info["type"].text() != "2") {
        ui::showAlert("提示", "请下载最新版App", {{.title = "确定", .run = {this, [this] { pop(); }}}});
        return;
    }
    m_liveStatus = info["status"].text();
    m_startTime = info["start_time"].text();
    m_socketUrl = info["web_socket_address"].text();
    m_rtmpUrl = info["rtmp_live_url"].text();
    m_playbackUrl = info["rec_url"].text();
    // Handed over ahead of liveStatusHandler(), which may set up the player at once.
    m_video->setAddresses(m_rtmpUrl, m_playbackUrl);
    m_joinNums = info["join_nums"].text();
    m_diggNums = info["digg_count"].text();
    m_preparePicUrl = info["start_img"].text();
    m_endPicUrl = info["end_img"].text();
    m_userInfo = info["user_info"];
    // A negative interval counts as 0.
    m_frequency = std::max<qint64>(0, info["frequency"].integer());
    if (info.has("subcribe_data")) {
        m_subUrl = info["subcribe_data"]["url"].text();
        m_subscribeButton->setTitle(info["subcribe_data"]["title"].text());
        m_subscribeButton->setHidden(false);
        // The strip is translucent and lies over the table's top.
        m_comments->setTopInset(subscribeHeight);
    }
    // Runs after the fields above are filled, since the pictures' addresses and the start time are
    // read from them.
    liveStatusHandler(false);

    m_speakerAvatar->setImageUrl(info["speaker_info"]["avatar"].text());
    m_nameLabel->setText(info["speaker_info"]["name"].text());
    setJoinNums(m_joinNums);
    // Opened once the record's status and join count stand, so pushes build on them. If the
    // address is turned down the room simply goes on without pushes.
    m_channel->open(m_socketUrl, m_liveID, {this, &MovieController::takeFrame});
    // An empty result leaves the like strip invisible.
    m_diggNums = live::filterDiggNums(m_diggNums);
    if (!m_diggNums.isEmpty())
        showDiggCount(m_diggNums);
}

// Serves the record and the channel alike. The count is stored as it came and shaped for the label
// alone.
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

// The channel's frames

void MovieController::takeFrame(const QString &text)
{
    const std::optional<live::Frame> frame = live::parseFrame(text);
    if (!frame)
        return;
    // Taken from a frame of whatever type, before the type is looked at.
    if (frame->joinNums)
        setJoinNums(*frame->joinNums);
    // The items are applied in their order, so with two statuses in one frame both transitions run
    // and the second one stands.
    if (frame->type == 99) {
        for (const Value &item : frame->items)
            takeStatus(item);
    } else if (frame->type == 50) {
        takeChat(frame->items);
    }
}

void MovieController::takeStatus(const Value &item)
{
    // A status that is no number says nothing the room could follow.
    const std::optional<qint64> status = live::numberOf(item["status"]);
    // Checked before anything is stored, so a refused item leaves the room's fields untouched.
    if (!status || item["live_id"].isList() || item["live_id"].isDict())
        return;
    // Without the room's id the room keeps its own: its likes and comments still reach it.
    if (const QString id = item["live_id"].text(); !id.isEmpty())
        m_liveID = id;
    // Addresses from a push play and load only over http(s).
    const auto address = [&item](const char *key) {
        // An address that does not pass becomes empty, and it replaces the one held before rather
        // than leaving it in place.
        const QString value = item[key].text();
        return live::isMediaAddress(value) ? value : QString();
    };
    m_rtmpUrl = address("rtmp_live_url");
    // Written back as text, because liveStatusHandler() reads the status from the same member for
    // the record and for a push.
    m_liveStatus = QString::number(*status);
    m_playbackUrl = address("rec_url");
    m_preparePicUrl = address("start_img");
    m_endPicUrl = address("end_img");
    m_video->setAddresses(m_rtmpUrl, m_playbackUrl);
    liveStatusHandler(true);
}

// Likes go to the strip; the comments that the filter lets in go to the lists, which are shown once.
void MovieController::takeChat(const QList<Value> &items)
{
    bool appended = false;
    for (const Value &item : items) {
        if (live::isLikeEvent(item)) {
            // A like without a readable count is skipped whole: neither the number nor the strip's
            // entry changes.
            const std::optional<qint64> count = live::numberOf(item["digg_count"]);
            if (!count)
                continue;
            m_diggView->setDiggStr(QString::number(*count));
            m_diggView->addDiggInfo(item);
            continue;
        }
        // A type that is no number counts as 0, which takes() lets in only while the filter is
        // off. What it turns away is not stored, so switching the filter off later does not bring
        // it up.
        if (m_comments->takes(live::numberOf(item["type"]).value_or(0))) {
            m_comments->append(item);
            appended = true;
        }
    }
    if (appended)
        m_comments->showAppended();
}

// Status

void MovieController::liveStatusHandler(bool isPush)
{
    // Text that is no number converts to 0. The push flag goes along because the phase may depend
    // on where the status came from.
    switch (live::phaseFor(m_liveStatus.toInt(), isPush)) {
    case live::Phase::Prepare:
        m_statusLabel->setText("准备中...");
        // A repeated Prepare keeps the picture and its running count-down instead of laying a
        // second one on top.
        if (!m_prepareImgView)
            setupPrepareView();
        break;
    case live::Phase::Live:
        m_statusLabel->setText("直播中...");
        m_video->setupPlayer(true);
        removePrepareView();
        break;
    case live::Phase::Replay:
        removePrepareView();
        // The player in use goes first, so that the one set up below plays the recording.
        m_video->destroyPlayer();
        m_statusLabel->setText("回放中...");
        m_video->setupPlayer(false);
        break;
    case live::Phase::Ended:
        // Must come before showEndPicture(), which overwrites m_prepareImgView without looking;
        // the old picture would otherwise stay on the screen with nothing pointing to it.
        removePrepareView();
        m_video->destroyPlayer();
        // In full screen the video lies on the window, while the end picture goes on this screen,
        // so the room has to be back at half size for it to be seen.
        if (m_video->isFullScreen())
            m_video->toHalfScreen();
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
    // Fills the label at once, as the timer's first tick is 60 seconds away.
    updateCountdown();
    m_countdownTimer.startRepeating(countdownSeconds, {this, &MovieController::updateCountdown});
}

void MovieController::updateCountdown()
{
    // Removing the picture does not stop the timer, so a later tick can find no label; it then
    // does nothing.
    if (!m_countdownLabel)
        return;
    // Without a text for this moment the label keeps its last one.
    if (const auto text = live::countdownText(m_startTime, Clock::now()))
        m_countdownLabel->setText(*text);
}

void MovieController::removePrepareView()
{
    if (!m_prepareImgView)
        return;
    m_prepareImgView->removeFromSuperview();
    // The label sits inside the picture and goes with it, so both pointers are cleared together. A
    // null picture is also what lets a later Prepare build a new one.
    m_prepareImgView = nullptr;
    m_countdownLabel = nullptr;
}

// The end picture takes the count-down's place, so a later "live" removes it and a later "prepare"
// finds the place taken.
void MovieController::showEndPicture()
{
    m_prepareImgView = add<ui::ImageView>({0, topBarHeight, width(), m_playViewHei});
    m_prepareImgView->setImageUrl(m_endPicUrl, "live_playerImage");
}

// Appearing

void MovieController::viewWillAppear()
{
    m_video->resume();
}

// Covered by a screen pushed over it: the video waits with the paused look.
void MovieController::viewDidDisappear()
{
    m_video->pauseWithLook();
}

// Likes and comments

void MovieController::filterHandler()
{
    // The button's selected state is the switch itself: it is flipped and then passed on, so the
    // button and the list agree.
    const bool on = !m_filterButton->isSelected();
    m_filterButton->setSelected(on);
    m_comments->setFilter(on);
}

void MovieController::diggHandler()
{
    // The interval counts from the last answer, not from the last tap, because m_diggDate is set
    // when the request has been answered or has failed.
    if (live::isTooSoon(m_diggDate, Clock::now(), m_frequency)) {
        hud::show("您点赞太频繁了", this);
        return;
    }
    // The request needs the type from the record's user_info; without it the tap does nothing.
    if (!m_userInfo.isDict())
        return;
    NetWorkTools::postRequest("live/digg", {{"live_id", m_liveID}, {"type", m_userInfo["type"].text()}},
                              {this,
                               [this](const Value &reply) {
                                   const qint64 count = reply["data"]["digg_count"].integer();
                                   // An answer with no positive count leaves the number on the
                                   // strip alone, though it still starts the interval.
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
    // Made at the first use and kept, so the callback is set once and later taps just show it
    // again.
    if (!m_inputView) {
        m_inputView = EmojiInputView::make(this, InputViewTypeLive);
        m_inputView->setInputFinishBlock({this, &MovieController::sendText});
    }
    m_inputView->showInView(this);
}

void MovieController::sendText(const QString &text)
{
    // Likes and comments share m_frequency but keep separate times, so a like does not hold back a
    // comment.
    if (live::isTooSoon(m_inputDate, Clock::now(), m_frequency)) {
        hud::show("您评论太频繁了", this);
        return;
    }
    if (!m_userInfo.isDict())
        return;
    // The field empties when the comment is sent off, without waiting for the answer. The comment
    // is not added to the list here; the list grows from the history and the channel.
    if (m_inputView)
        m_inputView->clearText();
    // Used for success and failure alike, so a failed comment starts the interval too.
    const auto answered = [this] { m_inputDate = Clock::now(); };
    NetWorkTools::postRequest("live/add_comment",
                              {{"live_id", m_liveID}, {"content", text}, {"type", m_userInfo["type"].text()}},
                              {this, [answered](const Value &) { answered(); }},
                              {this, [answered](const RequestFailure &) { answered(); }});
}
