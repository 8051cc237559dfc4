/*
 * Turns taps, drags and player callbacks into one pack's playback and download, and writes the
 * outcome to the four views it was given. A play tap passes the media gate, loads the lesson into
 * the shared player, registers as its delegate, starts it and then sees to the playlist. From
 * there the player reports time and end, and setAudioInfo() brings the views back in line on
 * request. As the player may hold another bar's lesson, holdsLesson() tells whether its state
 * concerns this pack. setPack() has to come before playing or downloading, which do nothing
 * without a pack.
 */
#include "media/bars/LessonAudioControl.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/CustomSlider.h"
#include "media/MediaTime.h"
#include "navigation/MobileData.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <cmath>

namespace {

// How often the playlist is asked for before the lesson plays on without one, and the pause between.
constexpr int playlistAttempts = 3;
constexpr double playlistRetrySeconds = 2;

AudioPlayer &player()
{
    return AudioPlayer::shareInstance();
}

} // namespace

// The first entry's pb_id stands for the whole playlist, as bookPlaylist() gives all its packs the
// same one. For example, a pack with time_type 3 whose book is loaded gives Keep when
// keepsBookPlaylistFirst is set, else OnlyThisPack.
PlaylistStep playlistStep(bool keepsBookPlaylistFirst, const BookBagModel &pack,
                          const QList<std::shared_ptr<BookBagModel>> &playlist)
{
    const bool sameBook = !playlist.isEmpty() && playlist.first() && playlist.first()->pb_id == pack.pb_id;
    const bool single = pack.time_type.toInt() >= 3;
    if (keepsBookPlaylistFirst && sameBook)
        return PlaylistStep::Keep;
    if (single)
        return PlaylistStep::OnlyThisPack;
    return sameBook ? PlaylistStep::Keep : PlaylistStep::LoadBook;
}

QList<std::shared_ptr<BookBagModel>> bookPlaylist(const Value &reply, const QString &pbId,
                                                  const QString &playingId)
{
    const List &entries = reply["data"].list();
    // The packs with audio, and where the one that plays is among them.
    QList<qsizetype> withAudio;
    qsizetype playing = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i]["media"].text().isEmpty())
            continue;
        // Taken before the append, so it is the pack's index in withAudio, not in the reply. It
        // stays 0 when the pack is not found.
        if (entries[i]["id"].text() == playingId)
            playing = withAudio.size();
        withAudio.append(i);
    }
    // Centres the window on the playing pack but keeps it inside the list. Of 2500 packs with the
    // playing one at 1200 it begins at 700; with the playing one at 2300 it begins at 1500, not
    // 1800. The inner max keeps the upper bound from falling below 0 for a short list, which
    // std::clamp does not allow.
    const qsizetype first = std::clamp<qsizetype>(
        playing - mostPlaylistPacks / 2, 0, std::max<qsizetype>(0, withAudio.size() - mostPlaylistPacks));
    QList<std::shared_ptr<BookBagModel>> packs;
    for (qsizetype i = first; i < std::min<qsizetype>(withAudio.size(), first + mostPlaylistPacks); ++i) {
        auto pack = std::make_shared<BookBagModel>(BookBagModel::from(entries[withAudio[i]]));
        pack->pb_id = pbId;
        packs << pack;
    }
    return packs;
}

// The written length goes before the fallback: 30 seconds of "2:00" give 0.25, whatever the
// fallback is. With no readable length and a fallback of 60 they give 0.5.
std::optional<double> progressFraction(double seconds, const QString &length, double fallback)
{
    const std::optional<double> written = lessonSeconds(length);
    const double total = written && *written > 0 ? *written : fallback;
    // Written as a negation so that a total that is not a number ends here too.
    if (!(total > 0) || !std::isfinite(seconds))
        return std::nullopt;
    return std::clamp(seconds / total, 0.0, 1.0);
}

LessonAudioControl::LessonAudioControl(const LessonAudioFlavour &flavour, const LessonAudioParts &parts,
                                       unsigned type)
    : m_flavour(flavour), m_parts(parts), m_type(type)
{
    if (m_flavour.followsPauseNotice) {
        NotificationCenter::observe(notice::BookPackAppearNotification, {this, [this] { setAudioInfo(); }});
        // stopAction() only posts this notice in such a flavour and relies on the observer to stop
        // the player.
        NotificationCenter::observe(notice::KAudioPauseNotifacation,
                                    {this, [this] { pauseAudioPlayerNotification(); }});
    }
    m_parts.slider->onBegan({this, [this] { m_isSlider = true; }});
    m_parts.slider->onChanged({this, &LessonAudioControl::sliderToTime});
    m_parts.slider->onEnded({this, &LessonAudioControl::sliderTouchCancle});
    m_parts.download->onTap({this, [this] { downAction(); }});
}

// The player forgets a listener that has gone by itself.
LessonAudioControl::~LessonAudioControl() = default;

bool LessonAudioControl::setPack(std::shared_ptr<BookBagModel> pack)
{
    // Compares the pointers, not the contents: a record changed in place counts as the same one.
    if (!pack || pack == m_pack)
        return false;
    m_pack = std::move(pack);
    // "x/y/a.mp3" gives "a.mp3"; a text without a slash is taken whole. The title must be set
    // before isDownloaded() below, which looks the row up by it.
    const qsizetype slash = m_pack->media.lastIndexOf('/');
    m_audioTitle = slash < 0 ? m_pack->media : m_pack->media.mid(slash + 1);
    // The button shows this pack's download, not the one shown before.
    m_parts.download->setSelected(isDownloaded());
    m_parts.download->setHidden(m_pack->tryRead);
    return true;
}

// Goes by the address, so two bars of the same lesson both hold it. An empty address never
// matches, even if the player's is empty as well.
bool LessonAudioControl::holdsLesson() const
{
    return m_pack && !m_pack->media.isEmpty() && player().urlStr() == m_pack->media;
}

// True for a played copy as well as a downloaded one. isDownloaded() therefore also asks for the
// row's type, so that a lesson that was only played can still be downloaded.
bool LessonAudioControl::hasCompleteFile() const
{
    return m_pack && isCompleteDownload(m_audioTitle, m_pack->pb_id, MediaCopy::Audio);
}

bool LessonAudioControl::isDownloaded() const
{
    const auto row = DBManager::shareInstance().selectAudioWithTitle(m_audioTitle);
    return row && row->type == MediaCopy::Audio && hasCompleteFile();
}

void LessonAudioControl::setAudioInfo()
{
    if (!m_pack)
        return;
    if (isDownloaded())
        m_parts.download->setSelected(true);
    // The bar listens only while the player holds its lesson; otherwise the times of another
    // lesson would move this slider.
    if (holdsLesson()) {
        player().addDelegate(this);
        showPlaying(player().playStatu());
        if (!player().playStatu())
            resetProgress();
        return;
    }
    showPlaying(false);
    player().removeDelegate(this);
    resetProgress();
}

void LessonAudioControl::resetProgress()
{
    m_parts.slider->setValue(0);
    m_parts.elapsed->setText("00:00");
}

void LessonAudioControl::showPlaying(bool playing)
{
    m_parts.stateImage->setImage(playing ? m_flavour.playingImage : m_flavour.idleImage);
}

void LessonAudioControl::playAction()
{
    if (!m_pack)
        return;
    withMediaGate(MobileUse::Play, hasCompleteFile(), {this, &LessonAudioControl::playHandle});
}

void LessonAudioControl::historyAction()
{
    // Pausing goes straight to stopAction(); by way of playAction() it would have to pass the
    // media gate first.
    if (holdsLesson() && player().playStatu())
        stopAction();
    else
        playAction();
}

void LessonAudioControl::playHandle()
{
    // A lesson that is loaded already is only paused or started, without loading it or its
    // playlist again.
    if (holdsLesson())
        return player().playStatu() ? stopAction() : startAction();
    Analytics::event("Book_BBPlay");
    player().bagID = m_pack->bookBag_id;
    player().pbID = m_pack->pb_id;
    player().playAudioWithURLString(m_pack->media, m_pack->media_time);
    // Whether the player took the lesson is read from the address it holds now. Without this check
    // a refused lesson would be shown as playing.
    if (!holdsLesson()) {
        CustomLog::warning("The player refused the lesson of pack " + m_pack->bookBag_id);
        return;
    }
    player().addDelegate(this);
    startAction();
    // Comes last, so that playback does not wait for the playlist and goes on if it cannot be had.
    refreshAudioPacks();
}

void LessonAudioControl::startAction()
{
    if (m_type == 1)
        Analytics::event("Home_per_play");
    player().startPlay();
    showPlaying(true);
    isPlayedBlock();
    NotificationCenter::post(notice::KAudioStartNotifacation);
    UserDefaults::set("playingTitle", m_pack->prefixTitle() + "：" + m_pack->title);
    UserDefaults::synchronize();
}

void LessonAudioControl::stopAction()
{
    if (!m_flavour.followsPauseNotice) {
        player().stopPlay();
        showPlaying(false);
    }
    NotificationCenter::post(notice::KAudioPauseNotifacation);
}

// Does not ask holdsLesson(): the notice stops the player whatever it plays, and each bar that
// follows it goes back to the idle picture.
void LessonAudioControl::pauseAudioPlayerNotification()
{
    player().stopPlay();
    m_parts.slider->hiddenActivitView();
    showPlaying(false);
}

// Each attempt decides afresh, so a playlist that has arrived meanwhile ends the retries. A
// failure of attempt 1 or 2 leads to another request two seconds later; a failure of attempt 3
// ends it.
void LessonAudioControl::refreshAudioPacks(int attempt)
{
    switch (playlistStep(m_flavour.keepsBookPlaylistFirst, *m_pack, player().packs)) {
    case PlaylistStep::Keep:
        return;
    case PlaylistStep::OnlyThisPack:
        player().packs = {m_pack};
        return;
    case PlaylistStep::LoadBook:
        break;
    }
    // A stored reply takes the same way as a fresh one and saves the request.
    if (const Value stored = CacheManage::getBookDataForPbid(m_pack->pb_id); !stored.isNull())
        return refreshData(stored);
    Dict parameters{{"pb_id", m_pack->pb_id}, {"plan_id", m_pack->plan_id}};
    if (m_flavour.tellsTrial && m_pack->tryRead)
        parameters.insert("type", "shidu");
    NetWorkTools::postRequest("book/pack", parameters, {this, &LessonAudioControl::refreshData},
                              {this, [this, attempt](const RequestFailure &) {
                                   if (attempt < playlistAttempts)
                                       Clock::after(playlistRetrySeconds, {this, [this, attempt] {
                                                                               refreshAudioPacks(attempt + 1);
                                                                           }});
                               }});
}

void LessonAudioControl::refreshData(const Value &reply)
{
    // A reply that comes after another lesson was loaded is not that lesson's playlist.
    if (!holdsLesson())
        return;
    // The player holds this pack's lesson here, so its id is the one that a long playlist is
    // centred on.
    player().packs = bookPlaylist(reply, m_pack->pb_id, m_pack->bookBag_id);
    if (m_flavour.tellsTrial)
        player().isTryRead = m_pack->tryRead;
}

void LessonAudioControl::audioReadyToPlayForURL(const QString &url)
{
    (void)url;
    setAudioInfo();
}

void LessonAudioControl::audioPlayerCurrentTime(double seconds)
{
    // While the thumb is dragged, the player's reports must not pull it away.
    if (m_isSlider || !m_pack)
        return;
    // Whole seconds tell progress from waiting: 12.9 then 13.2 hides the activity view, while 13.2
    // then 13.8 during playback shows it.
    const auto whole = qint64(std::floor(seconds));
    if (whole != m_playCurrentTime) {
        m_parts.slider->hiddenActivitView();
        m_playCurrentTime = whole;
    } else if (player().playStatu()) {
        m_parts.slider->showActivitView(true);
    }
    // The player's length is that of the lesson it holds, so it may stand in only for this pack's
    // own.
    const double fallback = holdsLesson() ? player().totalLength() : 0;
    if (const auto fraction = progressFraction(seconds, m_pack->media_time, fallback)) {
        m_parts.slider->setValue(*fraction);
        m_parts.elapsed->setText(elapsedText(seconds));
    }
}

void LessonAudioControl::audioPlayFinishForURL(const QString &url)
{
    if (!m_pack || url != m_pack->media)
        return;
    showPlaying(false);
    player().removeDelegate(this);
    m_parts.slider->hiddenActivitView();
    resetProgress();
}

// Only the label follows the drag; the player is moved once, when the drag ends. At a fraction of
// 0.25, a lesson of "2:00" shows "00:30".
void LessonAudioControl::sliderToTime(double fraction)
{
    if (!m_pack)
        return;
    const double fallback = holdsLesson() ? player().totalLength() : 0;
    if (const auto written = lessonSeconds(m_pack->media_time); written && *written > 0)
        m_parts.elapsed->setText(elapsedText(*written * fraction));
    else if (fallback > 0)
        m_parts.elapsed->setText(elapsedText(fallback * fraction));
}

void LessonAudioControl::sliderTouchCancle(double fraction)
{
    // Cleared before the early return, or the bar would ignore every later time report.
    m_isSlider = false;
    // Only the lesson that this bar holds is moved; an idle bar's slider goes back to the start.
    if (!holdsLesson())
        return resetProgress();
    player().sliderToTime(fraction);
    Analytics::event("Book_readDetailAudioMove");
}

void LessonAudioControl::keepReply()
{
    const Value id = m_reply["data"]["id"];
    // Until a reply with a pack's id has been set, nothing is cached.
    if (id.isNull() || id.text().isEmpty())
        return;
    if (m_flavour.keepsReplyFirst && m_pack->pb_id == mediaFiles::singlePacks)
        CacheManage::cacheSelectedPackWithDictionary(m_reply);
    else
        CacheManage::cacheBookbagWithDictionary(m_reply);
}

void LessonAudioControl::downAction()
{
    if (!m_pack)
        return;
    Analytics::event("Book_BBDownload");
    if (m_flavour.keepsReplyFirst)
        keepReply();
    if (m_parts.download->isSelected())
        return hud::show("该音频已离线缓存");
    if (!Reachability::isReachable())
        return hud::show("无网络连接");
    // In this flavour the reply is kept only once the lesson is known not to be downloaded and the
    // network is there.
    if (!m_flavour.keepsReplyFirst)
        keepReply();
    withMediaGate(MobileUse::Download, false, {this, &LessonAudioControl::downHandle});
}

void LessonAudioControl::downHandle()
{
    // Stands before the checks below, so the book is asked for even when the lesson itself needs
    // no download.
    keepBookOfDownload(*m_pack, m_flavour.downloadPlace);
    if (isDownloaded()) {
        m_parts.download->setSelected(true);
        return;
    }
    // A whole played copy becomes the download. A partial one, or a row that says whole without its
    // file, is downloaded.
    const auto row = DBManager::shareInstance().selectAudioWithTitle(m_audioTitle);
    // The update comes last in the condition, so only a whole played copy has its row changed. If
    // the update fails, the ordinary download follows.
    if (row && row->type == MediaCopy::Played && hasCompleteFile() &&
        DBManager::shareInstance().updateAudioTypeForTitle(m_audioTitle, m_pack->pb_id)) {
        m_parts.download->setSelected(true);
        // Drops a task still queued for this pack, whose file is now complete.
        player().taskArr.remove(m_pack->bookBag_id);
        return;
    }
    // A title that gives no path is refused before a task is made for it. requestDownload() itself
    // gives null for an empty address.
    if (mediaFiles::path(MediaCopy::Audio, m_pack->pb_id, m_audioTitle).isEmpty() ||
        !requestDownload(*m_pack, MediaCopy::Audio, this)) {
        CustomLog::warning("Cannot download the lesson of pack " + m_pack->bookBag_id);
        return;
    }
    // A task can end inside requestDownload(), when the copy turns out to be whole; the message
    // about the queue would then be wrong.
    if (!isDownloaded())
        hud::show("已加入下载队列");
}

void LessonAudioControl::didFinishTask(AVRequestTask &task)
{
    // The bar may show another pack by the time its task ends, so the title is compared, and the
    // row and file are checked again.
    if (m_pack && task.audiotitle() == m_audioTitle && isDownloaded())
        m_parts.download->setSelected(true);
}
