/*
 * Shows a pack's video with its controls, poster, seeking by drag, full screen and download. The
 * host gives the pack to setBgModel and the address to setMoiveSource, which prepares the engine;
 * the engine then reports back through handlers that initVideoPlayer connects. Play goes through
 * the media gate to playHandle, which silences the audio player and starts the one-second timer
 * behind the clock and progress bar. The play button's visibility doubles as the playing state, so
 * the methods that start or stop the video keep the two buttons in step. Going back to the start
 * replaces the whole engine object and prepares the same address again.
 */
#include "media/video/PackVideoView.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "media/player/AudioPlayer.h"
#include "media/video/SeekIndicator.h"
#include "media/video/VideoControlView.h"
#include "media/video/VideoPlayer.h"
#include "media/video/VideoSurface.h"
#include "navigation/MobileData.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Window.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

#include <cmath>

namespace {

// A pan of v points a second moves the target by v × 20 ms each time that it is reported.
constexpr double msPerPoint = 20;
// An end this close to the duration counts as the end of the video.
constexpr double endSlack = 1500;

// A failed engine call is logged and nothing more; the caller goes on.
void logResult(const char *step, int result)
{
    if (result != VideoPlayer::Success)
        CustomLog::warning(QString("Video %1: %2").arg(step, VideoPlayer::describe(result)));
}

} // namespace

// Prefers the file on disk, but only when its download is complete, since a partial file must not
// be played in place of the stream. Without a title there is no local path to look for, and the
// pack's own address is used.
QUrl videoSource(const BookBagModel &pack)
{
    const QString title = mediaFiles::title(pack.oss_video);
    if (!title.isEmpty() && isCompleteDownload(title, pack.pb_id, MediaCopy::Video))
        return QUrl::fromLocalFile(mediaFiles::path(MediaCopy::Video, pack.pb_id, title));
    return QUrl(pack.oss_video);
}

// Minutes are not folded into hours: 3 725 000 ms gives "62:05". Both parts are rounded down, so
// 59 999 ms still reads "00:59".
QString videoClock(double milliseconds)
{
    const double minutes = std::floor(milliseconds / 60000);
    const double seconds = std::floor(std::fmod(milliseconds / 1000, 60));
    return QString::asprintf("%02.0f:%02.0f", minutes, seconds);
}

PackVideoView::PackVideoView()
{
    setBorder(0.5, QColor(230, 230, 230));
    m_playerView = add<VideoSurface>(ui::Rect());
    m_firstImgView = add<ui::ImageView>(ui::Rect());
    m_firstImgView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_videoControl = add<VideoControlView>(ui::Rect());
    m_videoControl->fullScreenButton()->setHidden(false);
    m_videoControl->shrinkScreenButton()->setHidden(true);

    // Needs m_playerView, which the engine draws on, so it has to follow the creation of the
    // surface.
    initVideoPlayer();
    // Only a sideways drag seeks; one up or down scrolls the page that holds the video.
    m_videoControl->onPan(ui::Axis::Horizontal, {this, &PackVideoView::panDirection});
    // A sideways drag over the progress bar seeks as one over the picture does.
    m_videoControl->progressSlider()->setTouches(Touches::Ignores);

    NotificationCenter::observe(notice::PausePlayerNotification, {this, [this] { pauseButtonClick(); }});
    // The two-way rule between sound and picture: audio that starts pauses the video here, and
    // playHandle stops the audio. The video posts a different notice from this one, so it does not
    // pause itself.
    NotificationCenter::observe(notice::KAudioStartNotifacation, {this, [this] { pauseButtonClick(); }});
    NotificationCenter::observe(notice::DestoryPlayerNotification, {this, [this] { destoryPlayer(); }});

    VideoControlView &control = *m_videoControl;
    control.playButton()->onTap({this, [this](QPointF) { playButtonClick(); }});
    control.pauseButton()->onTap({this, [this](QPointF) { pauseButtonClick(); }});
    control.fullScreenButton()->onTap({this, [this](QPointF) { fullScreenButtonClick(); }});
    control.shrinkScreenButton()->onTap({this, [this](QPointF) { shrinkScreenButtonClick(); }});
    control.backButton()->onTap({this, [this](QPointF) { shrinkScreenButtonClick(); }});
    control.lockButton()->onTap({this, [this](QPointF) { lockButtonClick(); }});
    control.downVideoBtn()->onTap({this, [this](QPointF) { lockButtonClick(); }});
    control.bigPlayBtn()->onTap({this, [this](QPointF) { bigPlayButtonClick(); }});

    // An empty range until prepared knows the duration.
    control.progressSlider()->setRange(0, 0);
    monitorVideoPlayback();
}

PackVideoView::~PackVideoView()
{
    destoryPlayer();
}

// Runs for the first engine and again from restPlayer. The handlers belong to the engine object,
// so a new one has none until they are added here.
void PackVideoView::initVideoPlayer()
{
    m_myPlayer = std::make_unique<VideoPlayer>(
        m_playerView, VideoPlayer::Settings{.timeoutMs = 25000, .dropBufferMs = 8000, .muted = false});
    VideoPlayer &player = *m_myPlayer;
    player.startedCaching.add({this, [this] { m_videoControl->indicatorView()->startAnimating(); }});
    player.endedCaching.add({this, [this] { m_videoControl->indicatorView()->stopAnimating(); }});
    player.failed.add({this, &PackVideoView::failed});
    player.finished.add({this, &PackVideoView::finished});
    player.prepared.add({this, &PackVideoView::prepared});
    player.startFrame.add({this, &PackVideoView::takePoster});
}

void PackVideoView::layoutSubviews()
{
    layoutPlayerView(frame());
}

void PackVideoView::layoutPlayerView(const ui::Rect &frame)
{
    // Just the size of the frame is used; the children are placed from this view's own origin.
    m_playerView->setFrame({0, 0, frame.width(), frame.height()});
    m_videoControl->setFrame({0, 0, frame.width(), frame.height()});
    m_firstImgView->setFrame(m_playerView->bounds());
    // A view that had no size when the first frame came gets its poster now, and one that changes size
    // before playing gets it at the new size.
    takePoster();
}

// Setting the same source twice keeps the engine and its position. Local files are compared by
// path and the rest by full text, so an address with a different query counts as a new source. The
// first source goes straight into the engine made by the constructor; a later one needs a new
// engine first.
void PackVideoView::setMoiveSource(const QUrl &source)
{
    if (!m_sourceURL.isEmpty()) {
        const bool same = m_sourceURL.isLocalFile() && source.isLocalFile()
                              ? m_sourceURL.toLocalFile() == source.toLocalFile()
                              : m_sourceURL.toString() == source.toString();
        if (same)
            return;
        restPlayer();
    }
    m_sourceURL = source;
    logResult("prepare", m_myPlayer->prepare(m_sourceURL));
    // The poster is the first frame, once the engine has it; until then it is empty.
    m_firstImgView->setImage(QImage());
    m_firstImgView->setHidden(false);
}

// Taken again at each frame of the start while the poster shows, so that it ends as the first decoded
// picture even when the engine showed a blank frame before it.
void PackVideoView::takePoster()
{
    // Once playback or a seek has hidden the poster, or the engine is past its start, the picture
    // must not be replaced.
    if (!m_myPlayer || !m_myPlayer->showsStart() || m_firstImgView->isHidden())
        return;
    const double ratio = devicePixelRatioF();
    // Asks for device pixels so that the poster is sharp: 320 by 180 points at a ratio of 2
    // becomes 640 by 360. An empty size means the view is not laid out yet, and layoutPlayerView
    // calls again later.
    const QSize pixels(qRound(m_playerView->width() * ratio), qRound(m_playerView->height() * ratio));
    if (pixels.isEmpty())
        return;
    const QImage first = m_myPlayer->currentFrame(pixels);
    // A null picture leaves the poster that is already there.
    if (!first.isNull())
        m_firstImgView->setImage(first);
}

void PackVideoView::setBgModel(std::shared_ptr<BookBagModel> pack)
{
    // Compares pointers, so the same shared object is skipped while another object with equal
    // contents is taken as new.
    if (!pack || pack == m_bgModel)
        return;
    m_bgModel = std::move(pack);
    // An address without a slash gives no file title to look up, so the title and the download
    // buttons are left alone.
    if (!m_bgModel->oss_video.contains('/'))
        return;
    m_videoTitle = mediaFiles::title(m_bgModel->oss_video);
    m_videoControl->titleLabel()->setText(m_bgModel->title);
    setDownloadButtonsHidden(isCompleteDownload(m_videoTitle, m_bgModel->pb_id, MediaCopy::Video));
}

void PackVideoView::setDownloadButtonsHidden(bool hidden)
{
    m_videoControl->downVideoBtn()->setHidden(hidden);
    m_videoControl->lockButton()->setHidden(hidden);
}

void PackVideoView::playButtonClick()
{
    const bool downloaded = m_bgModel && isCompleteDownload(m_videoTitle, m_bgModel->pb_id, MediaCopy::Video);
    // A complete download is reported to the gate, as playing it needs no network. Playback begins
    // in playHandle, when the gate calls it, so code after this call cannot assume that the video
    // runs.
    withMediaGate(MobileUse::Play, downloaded, {this, &PackVideoView::playHandle});
}

void PackVideoView::playHandle()
{
    // Audio is silenced before the engine starts, so the two are not heard together.
    AudioPlayer::shareInstance().stopPlay();
    NotificationCenter::post(notice::KAudioPauseNotifacation);
    const int result = m_myPlayer->play();
    // The buttons and the timer change on success alone; a refused start leaves the play button in
    // view.
    if (result == VideoPlayer::Success) {
        m_videoControl->playButton()->setHidden(true);
        m_videoControl->pauseButton()->setHidden(false);
        startDurationTimer();
    } else {
        logResult("play", result);
    }
    m_firstImgView->setHidden(true);
    m_videoControl->bigPlayBtn()->setHidden(true);
}

void PackVideoView::pauseButtonClick()
{
    // Notifications and restPlayer come here too, so the engine may be absent; the controls are
    // still put in the paused state.
    if (m_myPlayer)
        m_myPlayer->pause();
    m_videoControl->playButton()->setHidden(false);
    m_videoControl->pauseButton()->setHidden(true);
    stopDurationTimer();
    m_videoControl->bigPlayBtn()->setHidden(false);
}

// A timer that ran before resumes with a tick at once; a new one ticks first a second after it starts.
void PackVideoView::startDurationTimer()
{
    if (std::exchange(m_durationTimerMade, true))
        monitorVideoPlayback();
    m_durationTimer.startRepeating(1, {this, &PackVideoView::monitorVideoPlayback});
}

void PackVideoView::stopDurationTimer()
{
    m_durationTimer.stop();
}

// Position and duration are in milliseconds, and without an engine both read zero. The buffered
// part is a fraction of the duration, so 30 000 of 120 000 gives 0.25, and the test for a positive
// duration avoids a division by zero.
void PackVideoView::monitorVideoPlayback()
{
    const double position = m_myPlayer ? std::floor(m_myPlayer->position()) : 0;
    const double duration = m_myPlayer ? std::floor(m_myPlayer->duration()) : 0;
    m_videoControl->progressSlider()->setValue(position);
    setTimeLabelValues(position, duration);
    const double buffered = m_myPlayer && duration > 0 ? m_myPlayer->bufferedPosition() / duration : 0;
    m_videoControl->progressSlider()->setBuffered(buffered, QColor(255, 255, 255, 77));
}

void PackVideoView::setTimeLabelValues(double elapsed, double total)
{
    m_videoControl->timeLabel()->setText(videoClock(elapsed) + "/" + videoClock(total));
}

void PackVideoView::prepared()
{
    // The duration is known from here on, and the slider needs it as its upper end before a
    // position is set.
    m_videoControl->progressSlider()->setRange(0, m_myPlayer->duration());
    monitorVideoPlayback();
    // An engine can also be prepared in full screen, after a rewind for example, so the buttons
    // follow the current mode rather than the inline one.
    m_videoControl->fullScreenButton()->setHidden(m_isFullscreenMode);
    m_videoControl->shrinkScreenButton()->setHidden(!m_isFullscreenMode);
}

// The engine object is kept, and the controls return with the play button showing.
void PackVideoView::failed()
{
    m_videoControl->playButton()->setHidden(false);
    m_videoControl->pauseButton()->setHidden(true);
    stopDurationTimer();
    m_videoControl->animateShow();
}

void PackVideoView::finished()
{
    m_videoControl->playButton()->setHidden(false);
    m_videoControl->pauseButton()->setHidden(true);
    stopDurationTimer();
    // The slider is set once a second and can lag behind the real end, hence the slack. At 59 000
    // of 60 000 the gap of 1000 is under 1500 and the video rewinds; at 40 000 it does not, and
    // the engine stays as it is.
    if (std::abs(m_videoControl->progressSlider()->value() - m_myPlayer->duration()) < endSlack)
        rewind();
    m_videoControl->animateShow();
}

void PackVideoView::rewind()
{
    // Read before restPlayer, because the new engine does not know the duration until it is
    // prepared. The label can then show the start against the full length at once.
    const double duration = m_myPlayer->duration();
    restPlayer();
    logResult("prepare", m_myPlayer->prepare(m_sourceURL));
    setTimeLabelValues(0, duration);
}

void PackVideoView::restPlayer()
{
    pauseButtonClick();
    // The old engine is destroyed before the new one is made. Assigning the new one directly would
    // build it on the same surface while the old one still existed.
    m_myPlayer.reset();
    initVideoPlayer();
}

void PackVideoView::panDirection(const ui::Pan &pan)
{
    using Phase = ui::Pan::Phase;
    switch (pan.phase) {
    case Phase::Began:
        // The direction is settled once, when the drag begins; a tie counts as vertical. Such a
        // drag is marked Other, so its later moves and its end do nothing.
        if (std::abs(pan.velocity.x()) <= std::abs(pan.velocity.y())) {
            m_panDirection = PanKind::Other;
            return;
        }
        AudioPlayer::shareInstance().stopPlay();
        m_videoControl->bigPlayBtn()->setHidden(true);
        m_panDirection = PanKind::Horizontal;
        // The drag adds to this copy of the position while the engine is paused, and the engine is
        // moved once, in finishPan. The timer stops as well, or its ticks would pull the slider
        // back to the paused position.
        m_sumTime = m_myPlayer->position();
        m_myPlayer->pause();
        stopDurationTimer();
        return;
    case Phase::Moved:
        if (m_panDirection == PanKind::Horizontal)
            horizontalMoved(pan.velocity.x());
        return;
    case Phase::Ended:
    case Phase::Cancelled:
        // The kind is cleared as it is read, so one drag is finished once.
        if (std::exchange(m_panDirection, PanKind::None) == PanKind::Horizontal)
            finishPan();
        return;
    }
}

// Works from speed, not distance: at 300 points a second one report adds 300 × 20 = 6000 ms. From
// 58 000 in a video of 60 000 the target would be 64 000 and is held at 60 000. The inner maximum
// keeps the upper bound from falling below zero, which clamp does not allow.
void PackVideoView::horizontalMoved(double velocity)
{
    const double duration = m_myPlayer->duration();
    m_sumTime = std::clamp(m_sumTime + velocity * msPerPoint, 0.0, std::max(0.0, duration));
    setTimeLabelValues(m_sumTime, duration);
    SeekIndicator *indicator = m_videoControl->timeIndicatorView();
    indicator->setTimeText(m_videoControl->timeLabel()->text());
    // At zero speed the arrow keeps its last direction.
    if (velocity > 0)
        indicator->setDirection(SeekIndicator::Direction::Forward);
    else if (velocity < 0)
        indicator->setDirection(SeekIndicator::Direction::Backward);
    m_videoControl->progressSlider()->setValue(m_sumTime);
}

void PackVideoView::finishPan()
{
    m_firstImgView->setHidden(true);
    m_videoControl->bigPlayBtn()->setHidden(true);
    m_videoControl->playButton()->setHidden(true);
    m_videoControl->pauseButton()->setHidden(false);
    const double duration = m_myPlayer->duration();
    // A drag to the very end goes back to the start and stays paused: restPlayer runs
    // pauseButtonClick, which reverses the button changes made just above. An unknown duration of
    // zero skips this, as any target would count as the end.
    if (duration > 0 && m_sumTime >= duration) {
        rewind();
        return;
    }
    AudioPlayer::shareInstance().stopPlay();
    NotificationCenter::post(notice::KAudioPauseNotifacation);
    // The seek comes before play so that playback resumes from the target and not from where the
    // drag began.
    m_myPlayer->seek(std::floor(m_sumTime));
    logResult("play", m_myPlayer->play());
    startDurationTimer();
    m_videoControl->autoFadeOutControlBar();
}

void PackVideoView::fullScreenButtonClick()
{
    // Has to be read before the lines below bring the play button back; turnWindow uses it to
    // decide whether to resume.
    m_isPlaying = m_videoControl->playButton()->isHidden();
    m_myPlayer->pause();
    m_videoControl->playButton()->setHidden(false);
    m_videoControl->pauseButton()->setHidden(true);
    m_videoControl->fullScreenButton()->setHidden(true);
    m_videoControl->shrinkScreenButton()->setHidden(false);
    m_videoControl->downVideoBtn()->setAlpha(0);
    m_isFullscreenMode = true;
    // A host that sets this block takes over the whole change, and turnWindow is not called.
    if (videoPlayerWillChangeToFullScreenModeBlock)
        videoPlayerWillChangeToFullScreenModeBlock();
    else
        turnWindow(true);
}

void PackVideoView::shrinkScreenButtonClick()
{
    // Taken again on the way back, since the user may have paused or played in full screen.
    m_isPlaying = m_videoControl->playButton()->isHidden();
    m_myPlayer->pause();
    m_videoControl->playButton()->setHidden(false);
    m_videoControl->pauseButton()->setHidden(true);
    m_videoControl->fullScreenButton()->setHidden(false);
    m_videoControl->shrinkScreenButton()->setHidden(true);
    m_isFullscreenMode = false;
    m_videoControl->topBar()->setAlpha(0);
    m_videoControl->downVideoBtn()->setAlpha(1);
    if (videoPlayerWillEndFullScreenModeBlock)
        videoPlayerWillEndFullScreenModeBlock();
    else
        turnWindow(false);
}

// What a host does that has no steps of its own: the view moves onto the turned window and back.
void PackVideoView::turnWindow(bool landscape)
{
    ui::Window &window = ui::keyWindow();
    if (landscape) {
        // Parent and frame are saved before adopt moves the view, as they are lost afterwards; the
        // way back restores both.
        m_inlineParent = superview();
        m_inlineFrame = frame();
        window.setLandscape(true);
        window.adopt(this);
        setFrame(window.bounds());
    } else {
        window.setLandscape(false);
        // Without a remembered parent the view stays where it is and just its frame is put back.
        if (m_inlineParent)
            m_inlineParent->adopt(this);
        setFrame(m_inlineFrame);
    }
    layoutPlayerView(frame());
    // Both button handlers paused the engine before the turn. Resuming goes through
    // playButtonClick and so through the media gate again.
    if (m_isPlaying)
        playButtonClick();
    if (landscape)
        showTopBar();
}

void PackVideoView::showTopBar()
{
    ui::animate(0.3, [this] { m_videoControl->topBar()->setAlpha(1); });
}

void PackVideoView::lockButtonClick()
{
    // Passes false for the downloaded flag, so the gate treats this as a transfer; downHandle
    // itself checks for a file that is already complete.
    withMediaGate(MobileUse::Download, false, {this, &PackVideoView::downHandle});
    if (Reachability::isReachable() && !m_responseobject["data"]["id"].isNull())
        CacheManage::cacheBookbagWithDictionary(m_responseobject);
}

void PackVideoView::downHandle()
{
    if (!m_bgModel || m_videoTitle.isEmpty())
        return;
    // Comes before the check for a finished file, so the book is kept in either case.
    keepBookOfDownload(*m_bgModel, DownloadPlace::Video);
    const QString bagId = m_bgModel->bookBag_id;
    const QString pbId = m_bgModel->pb_id;
    AudioPlayer &player = AudioPlayer::shareInstance();
    // Only a whole file counts as downloaded; a row that says so of a missing or short file downloads again.
    if (isCompleteDownload(m_videoTitle, pbId, MediaCopy::Video)) {
        // Nothing is left to fetch: the buttons go, the bag is taken out of the player's video
        // tasks and the database row is updated, with no new request.
        setDownloadButtonsHidden(true);
        player.videoTaskArr.remove(bagId);
        DBManager::shareInstance().updateAudioTypeForTitle(m_videoTitle, pbId);
        return;
    }
    // This view is passed along as the one to tell, and didFinishTask receives the result.
    requestDownload(*m_bgModel, MediaCopy::Video, this);
    hud::show("已加入下载队列", &ui::keyWindow());
}

void PackVideoView::didFinishTask(AVRequestTask &task)
{
    const auto row = DBManager::shareInstance().selectAudioWithTitle(task.audiotitle());
    if (task.audiotitle() == m_videoTitle && row && row->type == MediaCopy::Audio)
        m_videoControl->downVideoBtn()->setHidden(true);
}

void PackVideoView::destoryPlayer()
{
    if (m_myPlayer) {
        m_myPlayer->stop();
        m_myPlayer->destroy();
    }
    m_durationTimer.stop();
    // Makes the next startDurationTimer count as a first start, without the immediate tick.
    m_durationTimerMade = false;
    retire();
}
