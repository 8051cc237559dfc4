/*
 * Runs the full-screen player: it shows the current pack and turns taps, remote notices and player
 * reports into calls on the one shared AudioPlayer. The screen waits until the player has packs,
 * builds its views once, and only then listens to the player. From there m_index chooses the pack.
 * A change of lesson moves the index, lets playView rewrite the texts, and lets fillViewWithAuto
 * decide whether and how the audio starts. The player holds the true playing state, and the play
 * button is set from it again after such a step.
 */
#include "media/screens/PlayingAudioController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/CustomSlider.h"
#include "media/MediaTime.h"
#include "media/SleepTimer.h"
#include "media/screens/BookBagListView.h"
#include "media/screens/PlayerTexts.h"
#include "media/screens/TimingListView.h"
#include "navigation/MobileData.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "sharing/sheets/BookPackShareView.h"

#include <cmath>

namespace {

constexpr double W = ui::screenWidth;
constexpr double H = ui::screenHeight;
constexpr double rowHeight = 69;

AudioPlayer &player()
{
    return AudioPlayer::shareInstance();
}

// The lesson's length: the pack's own, or for a pack that gives none the loaded lesson's, once known.
double lessonSeconds(const BookBagModel &pack)
{
    const double given = packSeconds(pack.media_time);
    if (given > 0)
        return given;
    // The player's length belongs to whatever it has loaded, so it counts only when that is this
    // pack; otherwise 0 stands for unknown.
    return player().urlStr() == pack.media ? player().totalLength() : 0;
}

QColor whiteAt(double alpha)
{
    return ui::rgb(0xFFFFFF, alpha);
}

} // namespace

PlayingAudioController::PlayingAudioController(const route::PlayingAudio &)
{
    setNavigationBarHidden(true);
    setInteractivePopDisabled(true);
}

PlayingAudioController::~PlayingAudioController()
{
    // The shared player lives on after the screen and must not report to it any more.
    player().removeDelegate(this);
}

// Null while there are no packs or the index lies outside them, so callers test it before they use
// the pack. The pointer is borrowed from m_packs; work that finishes later keeps the shared
// pointer instead.
const BookBagModel *PlayingAudioController::current() const
{
    if (m_index < 0 || m_index >= m_packs.size())
        return nullptr;
    return m_packs[m_index].get();
}

void PlayingAudioController::viewDidLoad()
{
    setBackgroundColor(ui::rgb(0xF2F2F2));
    m_playCurrentTime = 0;
    // Everything but the back button lies in one view, so that the loading panel never covers the way out.
    m_content = add(bounds());
    // Dark on the bare background while it waits, white over the cover.
    m_backButton = add<ui::Button>({15, 20, 45, 44}, "common_back");
    auto *back = m_backButton;
    back->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    back->setAccessibleName("返回");
    back->onTap({this, [this] {
                     Analytics::event("Book_audioBack");
                     pop();
                 }});

    // The screen works on its own list, so that m_index goes on meaning the same pack if the
    // player is given another one.
    m_packs = player().packs;
    if (!m_packs.isEmpty())
        return setupViewAndLoadData();
    hud::showBusy("数据正在加载中", m_content);
    m_poll.startRepeating(0.5, {this, &PlayingAudioController::haveData});
    // The player goes on being asked, but a screen that has waited long says that nothing plays.
    m_emptyWait.startOnce(10, {this, [this] {
                                   // Only the busy panel goes here. The poll runs on, so packs
                                   // that come after these ten seconds still open the player, and
                                   // haveData then takes the label away.
                                   hud::hideBusy(m_content);
                                   m_emptyLabel = m_content->add<ui::Label>(
                                       {15, 300, W - 30, 40}, "暂无可播放的音频", ui::font(15),
                                       ui::rgb(0x999999), Qt::AlignCenter);
                               }});
}

void PlayingAudioController::haveData()
{
    if (player().packs.isEmpty())
        return;
    // Both timers stop before the views are built: the poll, so that the setup runs once, and the
    // wait, so that its label cannot appear over a working player.
    m_poll.stop();
    m_emptyWait.stop();
    m_packs = player().packs;
    hud::hideBusy(m_content);
    if (m_emptyLabel)
        m_emptyLabel->removeFromSuperview();
    setupViewAndLoadData();
}

void PlayingAudioController::setupViewAndLoadData()
{
    // Opens on the pack the player is at, found by its bookBag_id. When none matches, the first
    // pack is shown; when several do, the first of them.
    m_index = 0;
    for (qsizetype i = 0; i < m_packs.size(); ++i)
        if (m_packs[i]->bookBag_id == player().bagID) {
            m_index = i;
            break;
        }
    setupViews();
    m_backButton->setImage("common_back_white");
    if (m_packs.size() < 2)
        m_nextSongLabel->setVisible(false);
    // Comes after setupViews, because the reports write to the labels and the slider created
    // there.
    player().addDelegate(this);
    playView();
    // Takes over what the player is doing without starting or stopping it. It also corrects the
    // play button, which playView has just set to playing.
    fillViewWithAuto(true);
    addNotification();
    m_isSetUp = true;
}

void PlayingAudioController::setupViews()
{
    ui::View *view = m_content;
    const QString start = "book_audio_bg";

    // From the bottom up: the row of buttons, the controls, the texts, then the slider over the cover.
    const double rowTop = H - rowHeight;
    // Each top is reckoned from the one below it, so moving one row moves those above. From the
    // bottom edge: play button 176.5, next title 269.5, heading 319.5, book title 342.5, slider
    // 420.5 and shade 412.5 points up. The slider's line of 10 points thus lies across the lower
    // edge of the cover.
    const double playTop = rowTop - 37.5 - 70;
    const double nextTop = playTop - 50 - 43;
    const double headingTop = nextTop + 15 - 65;
    const double titleTop = headingTop + 25 - 48;
    const double sliderTop = titleTop - 68 - 10;
    const double shadeTop = titleTop - 70;

    // The order of adding is the order of stacking: the blurred cover lies lowest, the two shades
    // darken its lower part, and the sharp cover fills the part above them.
    m_bgImageView = view->add<ui::ImageView>({0, 0, W, H}, start);
    m_bgImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    view->add({0, shadeTop, W, H - shadeTop}, whiteAt(0.25));
    view->add({0, shadeTop, W, H - shadeTop}, ui::rgb(0x000000, 0.4));

    // The decorations lie under the controls, so that they never take a tap.
    view->add<ui::ImageView>({0, 0, W, H}, "book_bg")->setTouches(Touches::Ignores);
    m_topImageView = view->add<ui::ImageView>({0, 0, W, shadeTop}, start);
    m_topImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    view->add<ui::ImageView>({0, 0, W, 64}, "book_topBG")->setTouches(Touches::Ignores);

    QList<std::pair<QString, std::function<void()>>> buttons{{"book_list", [this] { listButtonHandle(); }}};
    if (!player().isTryRead)
        buttons.append({"book_download", [this] { downloadButtonHandle(); }});
    buttons.append({"book_share", [this] { shareButtonHandle(); }});
    buttons.append({"book_alarm", [this] { alarmButtonHandle(); }});
    const QStringList names{"列表", "下载", "分享", "定时"};
    // The width follows the number of buttons: a quarter of the screen each, or a third when a
    // trial leaves out the download button. m_downloadButton is then not set here, which is why
    // its users test it.
    const double buttonWidth = W / double(buttons.size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        auto *button = view->add<ui::Button>({buttonWidth * double(i), rowTop, buttonWidth, rowHeight},
                                             buttons[i].first);
        button->onTap({this, buttons[i].second});
        button->setAccessibleName(buttons[i].first);
        if (buttons[i].first == "book_download") {
            button->setImage("book_download_finish", ui::Button::Selected);
            m_downloadButton = button;
        }
    }

    m_playButton = view->add<ui::Button>({(W - 70) / 2, playTop, 70, 70}, "book_play_normal");
    m_playButton->setImage("book_pause_normal", ui::Button::Selected);
    m_playButton->setAccessibleName("book_play_normal");
    m_playButton->onTap({this, [this] { startButtonHandle(); }});
    const double controlsTop = playTop + (70 - 29) / 2.0;
    auto *older =
        view->add<ui::Button>({m_playButton->left() - 50 - 29, controlsTop, 29, 29}, "book_older_pic");
    older->onTap({this, [this] { olderButtonHandle(); }});
    older->setAccessibleName("book_older_pic");
    auto *next = view->add<ui::Button>({m_playButton->right() + 50, controlsTop, 29, 29}, "book_next_pic");
    next->onTap({this, [this] { nextButtonHandle(); }});
    next->setAccessibleName("book_next_pic");

    m_nextSongLabel = view->add<ui::Label>({15, nextTop, W - 30, 43}, QString(), ui::font(12), whiteAt(0.4),
                                           Qt::AlignHCenter | Qt::AlignVCenter);
    m_bookCategoryLabel = view->add<ui::Label>({15, headingTop, W - 30, 65}, QString(), ui::font(14),
                                               whiteAt(0.6), Qt::AlignHCenter | Qt::AlignVCenter);
    m_bookCategoryLabel->setNumberOfLines(2);
    m_bookNameLabel = view->add<ui::Label>({15, titleTop, W - 30, 48}, QString(), ui::boldFont(18),
                                           theme::white, Qt::AlignHCenter | Qt::AlignVCenter);

    // The track lies on the 10 points of the slider's line; the frame reaches above and below it, so that
    // the round thumb is drawn whole and is easy to take.
    m_slider = view->add<CustomSlider>({0, sliderTop - 10, W, 30});
    m_slider->setTrackColors(ui::rgb(0x3BB571), whiteAt(0.3));
    m_slider->setThumbImage("book_progress_circle");
    // From here until the finger lifts, the player's reports leave the thumb and the left time
    // alone. Moving only previews the time; the seek happens once, at the end.
    m_slider->onBegan({this, [this] { m_isSlider = true; }});
    m_slider->onChanged({this, [this](double value) { cutTime(value); }});
    m_slider->onEnded({this, [this](double value) { sliderTouchCancle(value); }});
    m_leftTimeLabel = view->add<ui::Label>({14, sliderTop + 10, 100, 38}, "00:00", ui::font(11), theme::white,
                                           Qt::AlignLeft | Qt::AlignVCenter);
    m_rightTimeLabel = view->add<ui::Label>({W - 14 - 100, sliderTop + 10, 100, 38}, "00:00", ui::font(11),
                                            theme::white, Qt::AlignRight | Qt::AlignVCenter);
    m_progressValueLabel = view->add<ui::Label>({45, 20, W - 90, 45}, QString(), ui::font(15), theme::white,
                                                Qt::AlignHCenter | Qt::AlignVCenter);
    // Needs m_downloadButton, which the loop above has set.
    setDownButtonStatu();
}

void PlayingAudioController::addNotification()
{
    NotificationCenter::observe(notice::stopAnimation, {this, [this] { stopAnimationHandle(); }});
    NotificationCenter::observe(notice::KAudioNextNotifacation, {this, [this] { nextAction(); }});
    NotificationCenter::observe(notice::KAudioPreviousNotifacation, {this, [this] { previousAction(); }});
    NotificationCenter::observe(notice::KAudioPauseNotifacation, {this, [this] { followRemote(false); }});
    NotificationCenter::observe(notice::KAudioStartNotifacation, {this, [this] { followRemote(true); }});
}

void PlayingAudioController::playView()
{
    NotificationCenter::post(notice::BookPackAppearNotification);
    const qsizetype count = m_packs.size();
    // After the last pack this wraps to 0, and 0 is then read as "no next one": with three packs,
    // index 2 gives 0 and the label says that this is the last.
    const qsizetype next = m_index == count - 1 ? 0 : m_index + 1;
    if (m_packs.isEmpty() || next >= count || m_index >= count || m_index < 0)
        return;
    const BookBagModel &pack = *m_packs[m_index];
    m_nextSongLabel->setText(next != 0 ? "下一篇：" + m_packs[next]->title : QString("最后一篇"));
    m_progressValueLabel->setText(QString("%1/%2").arg(m_index + 1).arg(count));
    m_bookNameLabel->setText(pack.book_title.isEmpty() ? QString() : "《" + pack.book_title + "》");
    m_bookCategoryLabel->setText(pack.prefixTitle() + "，" + pack.title);
    UserDefaults::set("playingTitle", QString(pack.prefixTitle() + "：" + pack.title));
    UserDefaults::synchronize();
    // May be empty; audioPlayerCurrentTime fills in the length once the player knows it.
    m_rightTimeLabel->setText(pack.media_time);
    m_leftTimeLabel->setText("00:00");
    m_slider->setValue(0);
    // Set ahead of the start. Where the lesson does not start after all, audioRafresh or the
    // caller puts the button right.
    m_playButton->setSelected(true);
}

// With `automatic` the screen only adopts the player's state and loads the cover. Without it the
// current pack is to be played: at once from a complete copy, otherwise only when online and after
// the consent for mobile data.
void PlayingAudioController::fillViewWithAuto(bool automatic)
{
    const BookBagModel *pack = current();
    if (!pack)
        return;
    if (automatic) {
        m_playButton->setSelected(player().playStatu());
        return createAudioPlayer();
    }
    if (mediaFiles::title(pack->media).isEmpty())
        return;
    // The consent may be answered after m_index has moved on. The shared pointer keeps this pack
    // alive and makes sure that the lesson asked about is the one that starts.
    const std::shared_ptr<BookBagModel> kept = m_packs[m_index];
    // A complete copy needs no network, so it is tried before the connection and the consent are
    // looked at.
    if (hasCompleteCopy(*pack))
        return audioStart(*pack);
    // Offline, a lesson that the reader has stepped away from does not play on under this one's title.
    const bool offline = !Reachability::isReachable();
    if (offline && player().playStatu() && player().urlStr() != pack->media)
        player().stopPlay();
    // Until the pack starts, the play button tells what the player does.
    audioRafresh();
    if (offline)
        return hud::show("无网络连接");
    withMobileDataConsent(MobileUse::Play, {this, [this, kept] { audioStart(*kept); }});
}

// The ids are set before the lesson is loaded, so that the player does not file it under the pack
// before it. Then the button takes the player's state and the cover is loaded.
void PlayingAudioController::audioStart(const BookBagModel &pack)
{
    player().bagID = pack.bookBag_id;
    player().pbID = pack.pb_id;
    player().playAudioWithURLString(pack.media, pack.media_time);
    player().startPlay();
    audioRafresh();
    createAudioPlayer();
}

void PlayingAudioController::createAudioPlayer()
{
    const BookBagModel *pack = current();
    if (!pack || pack->top_img.isEmpty())
        return;
    // The background is made from the picture that has just arrived, so it can only be blurred
    // inside the callback. When the load fails, the background keeps the picture it had.
    m_topImageView->setImageUrl(pack->top_img, "book_audio_bg",
                                {this, [this](bool loaded) {
                                     if (loaded)
                                         m_bgImageView->setImage(ui::blurred(m_topImageView->image(), 20));
                                 }});
}

void PlayingAudioController::startButtonHandle()
{
    if (player().playStatu()) {
        Analytics::event("Book_audioPause");
        player().stopPlay();
        m_playButton->setSelected(false);
        return;
    }
    Analytics::event("Book_audioPlay");
    if (m_index > m_packs.size()) {
        hud::show("已播放到最后一篇啦", this);
        return;
    }
    const BookBagModel *pack = current();
    if (!pack)
        return;
    // Held for the same reason as in fillViewWithAuto: `play` may run only after the consent, when
    // another pack may be current.
    const std::shared_ptr<BookBagModel> kept = m_packs[m_index];
    const auto play = [this, kept] {
        // The lesson is filed under its own pack and book, whichever pack played before.
        player().bagID = kept->bookBag_id;
        player().pbID = kept->pb_id;
        player().playAudioWithURLString(kept->media, kept->media_time);
        player().startPlay();
        m_playButton->setSelected(true);
    };
    // The same order as for a changed lesson: own copy first, then the connection, then the
    // consent.
    if (hasCompleteCopy(*pack))
        return play();
    if (!Reachability::isReachable())
        return hud::show("无网络连接");
    withMobileDataConsent(MobileUse::Play, {this, play});
}

void PlayingAudioController::audioRafresh()
{
    m_playButton->setSelected(player().playStatu());
}

// Acts only when the wish differs from the player's state, so a repeated notice changes nothing. A
// start also needs a loaded lesson, since there is nothing to go on with when urlStr is empty.
void PlayingAudioController::followRemote(bool plays)
{
    // The lock screen and the headset only post; the screen that shows the player carries them out.
    if (plays && !player().playStatu() && !player().urlStr().isEmpty())
        player().startPlay();
    else if (!plays && player().playStatu())
        player().stopPlay();
    audioRafresh();
}

// Moves the index and the texts, not the audio. On the first pack it leaves both as they are, says
// so and returns false.
bool PlayingAudioController::previousAction()
{
    if (m_index != 0) {
        --m_index;
        playView();
        return true;
    }
    hud::show("这是第一篇");
    return false;
}

// Moves the index and the texts; the buttons and the end of a lesson then start the audio through
// fillViewWithAuto when this returns true. On the last pack there is no wrap to the first: the
// player stops, the button follows and the result is false.
bool PlayingAudioController::nextAction()
{
    if (m_index == m_packs.size() - 1) {
        hud::show("这是最后一篇");
        player().stopPlay();
        m_playButton->setSelected(false);
        return false;
    }
    ++m_index;
    playView();
    return true;
}

void PlayingAudioController::olderButtonHandle()
{
    previousAction();
    setDownButtonStatu();
    Analytics::event("Book_audioOlder");
    fillViewWithAuto(false);
}

void PlayingAudioController::nextButtonHandle()
{
    Analytics::event("Book_audioNext");
    const bool moved = nextAction();
    // The download mark belongs to the current pack, so it is read again after the index has
    // moved. At the end of the list nothing is loaded, or the stop made by nextAction would be
    // undone.
    setDownButtonStatu();
    if (moved)
        fillViewWithAuto(false);
}

// The end of a lesson takes the way of the next button, without its analytics event, so lessons
// follow one another until the last.
void PlayingAudioController::audioPlayFinishForURL(const QString &)
{
    const bool moved = nextAction();
    setDownButtonStatu();
    if (moved)
        fillViewWithAuto(false);
}

void PlayingAudioController::listButtonHandle()
{
    auto sheet = std::make_unique<BookBagListView>(m_packs);
    // Set before the sheet is shown, because the rows read it when they are built.
    sheet->setCurrentIndex(m_index);
    sheet->setDidSelectedBlock({this, [this](qsizetype index) { chooseFromList(index); }});
    BookBagListView::showInView(this, std::move(sheet));
    Analytics::event("Book_audioList");
}

void PlayingAudioController::chooseFromList(qsizetype index)
{
    // The sheet was given this same list and checks the row, so the index needs no check here.
    m_index = index;
    playView();
    // Stops the old lesson first, so that it does not play on under the new title while the
    // consent is open or after it is refused.
    player().stopPlay();
    setDownButtonStatu();
    fillViewWithAuto(false);
}

void PlayingAudioController::audioPlayerCurrentTime(double seconds)
{
    const auto whole = qint64(std::floor(seconds));
    // A report in the same whole second as the last one, while the player plays, counts as
    // waiting: 12.4 after 12.1 shows the activity mark, and 13.0 hides it and becomes the second
    // to compare with.
    if (whole == m_playCurrentTime && player().playStatu()) {
        m_slider->showActivitView(false);
    } else {
        m_slider->hiddenActivitView();
        m_playCurrentTime = whole;
    }
    // During a drag the time and the thumb belong to the finger; the activity mark above is still
    // kept up to date.
    if (m_isSlider)
        return;
    m_leftTimeLabel->setText(elapsedText(seconds));
    if (const BookBagModel *pack = current()) {
        const double length = lessonSeconds(*pack);
        // At 30 of 120 seconds the slider stands at 0.25. An unknown length is 0 and must not be
        // divided by, and the clamp holds the thumb at the end when the audio runs longer than the
        // pack says.
        m_slider->setValue(length > 0 ? std::clamp(seconds / length, 0.0, 1.0) : 0);
        if (pack->media_time.isEmpty() && length > 0)
            m_rightTimeLabel->setText(elapsedText(length));
    }
}

// The slider's value is a share of the length, so 0.5 of a lesson of 300 seconds shows the time of
// second 150. Nothing is sought here.
void PlayingAudioController::cutTime(double value)
{
    const BookBagModel *pack = current();
    m_leftTimeLabel->setText(pack ? elapsedText(lessonSeconds(*pack) * value) : QString("00:00"));
}

void PlayingAudioController::sliderTouchCancle(double value)
{
    cutTime(value);
    // Cleared on release, so that the player's reports move the thumb again; left set, it would
    // freeze the time and the slider.
    m_isSlider = false;
    Analytics::event("Book_audioMove");
    player().sliderToTime(value);
    // "When the current sound has played" follows the seek.
    if (UserDefaults::get("index").text() == "1")
        shared<SleepTimer>().scheTimeWithSecond(int(std::floor(player().audioLength())));
}

// Selected only for the user's own download. A copy kept from streaming leaves the button free, so
// that a tap can still turn it into one.
void PlayingAudioController::setDownButtonStatu()
{
    if (!m_downloadButton)
        return;
    const BookBagModel *pack = current();
    m_downloadButton->setSelected(pack && isUserDownload(*pack));
}

void PlayingAudioController::didFinishTask(AVRequestTask &task)
{
    // Downloads of other packs report here too, so the task's title is compared with the current
    // one before the mark is read again.
    const BookBagModel *pack = current();
    if (pack && mediaFiles::title(pack->media) == task.audiotitle())
        setDownButtonStatu();
}

void PlayingAudioController::stopAnimationHandle()
{
    m_playButton->setSelected(false);
    // Clears the choice that sliderTouchCancle looks for, so that a later seek does not set the
    // sleep timer again.
    UserDefaults::set("index", QString());
    UserDefaults::synchronize();
}

void PlayingAudioController::downloadButtonHandle()
{
    // The mark stands for the finished download, so a marked pack is answered before the network
    // is looked at.
    if (m_downloadButton && m_downloadButton->isSelected())
        return hud::show("该音频已离线缓存");
    Analytics::event("Book_audioDownload");
    if (!Reachability::isReachable())
        return hud::show("无网络连接");
    withMobileDataConsent(MobileUse::Download, {this, [this] { downhandle(); }});
}

void PlayingAudioController::downhandle()
{
    const BookBagModel *current = this->current();
    if (!current)
        return hud::show("暂无音频可供下载", this);
    // A copy, since the calls below use the pack while the screen's list and index may change.
    const BookBagModel pack = *current;
    getPackInfo(pack);
    keepBookOfDownload(pack, DownloadPlace::PlayerScreen);
    const QString title = mediaFiles::title(pack.media);
    if (title.isEmpty())
        return;
    // Where the record cannot be changed, the code goes on and requests an ordinary download.
    if (hasCompleteCopy(pack)) {
        // Heard whole while streaming: the kept copy becomes the download.
        if (DBManager::shareInstance().updateAudioTypeForTitle(title, pack.pb_id)) {
            // Nothing is left to fetch for this pack, so its entry goes.
            player().taskArr.remove(pack.bookBag_id);
            setDownButtonStatu();
            return;
        }
    }
    // When the request is turned down, the message about the queue must not appear.
    if (!requestDownload(pack, MediaCopy::Audio, this))
        return;
    hud::show("已加入下载队列");
}

// The two callbacks have different owners: the reply belongs to the app, the failure message to
// this screen. Only a failure of the transport is shown; others pass without a message.
void PlayingAudioController::getPackInfo(const BookBagModel &pack)
{
    Dict parameters{{"id", pack.bookBag_id}};
    if (!pack.plan_id.isEmpty())
        parameters.insert("plan_id", pack.plan_id);
    // The reply is kept for the offline lists whether or not the screen is still there.
    NetWorkTools::postRequestCode(
        "pack/info", parameters,
        {app(), [](const Value &reply) { CacheManage::cacheBookbagWithDictionary(reply); }},
        {this, [this](const RequestFailure &failure) {
             if (failure.isTransport())
                 hud::show("获取数据失败", this);
         }});
}

void PlayingAudioController::shareButtonHandle()
{
    Analytics::event("Book_audioShare");
    const BookBagModel *pack = current();
    if (!pack)
        return hud::show("当前音频无法分享", this);
    if (!m_sharePlanId)
        m_sharePlanId = pack->plan_id;
    // The sheet goes over the navigation controller when there is one, otherwise over this screen.
    ui::View *host = navigationController() ? static_cast<ui::View *>(navigationController()) : this;
    BookPackShareView::showInView(
        host, std::make_unique<BookPackShareView>(
                  *m_sharePlanId, Callback<int>{this, [this](int platform) {
                                                    if (player().isTryRead)
                                                        return hud::show("您还未加入该共读计划", this);
                                                    shareToWechat(platform);
                                                }}));
}

void PlayingAudioController::shareToWechat(int platform)
{
    // Read again, because the sheet may have stayed open while the lesson changed; the pack shared
    // is the one current when the platform is chosen.
    const BookBagModel *pack = current();
    if (!pack)
        return;
    PageShare share = packShare(*pack, SaveInfo::getHost(), SaveInfo::getLoginInfo()["name"].text());
    if (ui::hasImage("logo"))
        share.placeholderImage = ui::image("logo").toImage();
    UMManage::shareToSocialPlatform(SocialPlatform(platform), share);
}

void PlayingAudioController::alarmButtonHandle()
{
    TimingListView::showInView(this, std::make_unique<TimingListView>());
    Analytics::event("Book_audioTiming");
}
