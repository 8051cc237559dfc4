/*
 * Plays either a live stream or a recording in one area and keeps the controls in step with the
 * player. The addresses have to be set before setupPlayer, which builds the surface, the player
 * and the control bar together; destroyPlayer takes them down together, while the spinner and the
 * centre button last as long as the area. The player's callbacks drive the spinner, the times and
 * the paused look. Two flags steer the rest: m_replay marks a play that ended or failed and must
 * be prepared again, and m_seeking keeps the progress timer off the slider during a drag.
 */
#include "live/views/LivePlayerView.h"

#include "live/LiveRules.h"
#include "media/video/VideoPlayer.h"
#include "media/video/VideoSurface.h"
#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace {

ui::Label *timeLabel(ui::View *bar, const ui::Rect &frame, Qt::Alignment alignment)
{
    auto *label = bar->add<ui::Label>(frame, "00:00:00", ui::font(12), theme::white, alignment);
    label->setTextShadow(theme::black, {1, 1});
    return label;
}

} // namespace

LivePlayerView::LivePlayerView(const ui::Rect &frame) : ui::View(theme::black), m_home(frame)
{
    setFrame(frame);
    m_spinner = add<ui::Spinner>({(width() - 100) / 2, (height() - 100) / 2, 100, 100}, theme::white);
    m_spinner->setAlpha(0);
    m_spinner->setHidden(true);
    m_centerPlayButton =
        add<ui::Button>({(width() - 50) / 2, (height() - 50) / 2, 50, 50}, "live_playbackPlay");
    m_centerPlayButton->setAccessibleName("播放回放");
    m_centerPlayButton->setHidden(true);
    m_centerPlayButton->onTap({this, &LivePlayerView::playbackPlayerStatus});

    // Coming back to the app plays even a video that the reader had paused.
    shared<AppLifecycle>().didBecomeActive.add({this, [this] {
                                                    if (m_player)
                                                        startPlaying();
                                                }});
    shared<AppLifecycle>().didEnterBackground.add({this, &LivePlayerView::pauseWithLook});
}

// Defined here, where VideoPlayer is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
LivePlayerView::~LivePlayerView() = default;

// Only stores the addresses. A running player keeps what it has; they are read at the next
// setupPlayer or when startPlaying prepares again.
void LivePlayerView::setAddresses(const QString &live, const QString &recording)
{
    m_liveUrl = live;
    m_playbackUrl = recording;
}

void LivePlayerView::setupPlayer(bool live)
{
    if (m_player)
        return;
    m_playerView = add<VideoSurface>(bounds());
    m_playerView->setBackgroundColor(theme::white);
    m_playerView->onTap({this, [this] { tapHandle(); }});
    // The surface has just been added over these two, so they are adopted again to lie above it.
    // The still picture and the control bar come later still, which is why showSpinner and
    // showPausedLook repeat this.
    adopt(m_spinner);
    adopt(m_centerPlayButton);
    m_player = std::make_unique<VideoPlayer>(
        m_playerView, VideoPlayer::Settings{.timeoutMs = 25000, .dropBufferMs = 8000, .live = live});
    buildControlBar(live);
    // The handlers are attached before prepare, so that nothing the player reports from then on is
    // missed.
    m_player->prepared.add({this, &LivePlayerView::onVideoPrepared});
    m_player->failed.add({this, &LivePlayerView::onVideoError});
    m_player->finished.add({this, &LivePlayerView::playbackDidFinish});
    m_player->startedCaching.add({this, &LivePlayerView::showSpinner});
    m_player->endedCaching.add({this, &LivePlayerView::hideSpinner});
    m_player->seekDone.add({this, [this] { m_seeking = false; }});
    m_player->startFrame.add({this, &LivePlayerView::takeFirstFrame});
    m_replay = m_seeking = false;

    const QString address = live ? m_liveUrl : m_playbackUrl;
    // Without success nothing below runs: no play, no progress timer, no spinner.
    if (m_player->prepare(QUrl(address)) != VideoPlayer::Success)
        return;
    if (live) {
        m_centerPlayButton->setHidden(true);
        if (m_player->play() != VideoPlayer::Success)
            return;
        showSpinner();
        return;
    }
    // A recording is not played here. It waits under the paused look until a button reaches
    // startPlaying, while the timer refreshes the times once a second.
    m_progressTimer.startRepeating(1, {this, &LivePlayerView::updateProgress});
    updateProgress();
    showPausedLook();
    showSpinner();
}

void LivePlayerView::buildControlBar(bool live)
{
    // A live stream gets no still picture, slider or time labels. Their pointers stay null, and
    // the other methods test them rather than ask which kind is playing.
    if (!live) {
        m_firstFrameView = add<ui::ImageView>(bounds());
        // The still lies over the surface, so it must leave taps to the surface, whose tap shows
        // and hides the bar.
        m_firstFrameView->setTouches(Touches::Ignores);
    }
    const double w = width();
    m_controlBar = add<ui::View>({0, height() - controlBarHeight, w, controlBarHeight});
    m_controlBar->setTouches(Touches::Passes);
    m_playButton = m_controlBar->add<ui::Button>({0, 0, 40, controlBarHeight}, "live_pause");
    // Selected means paused: the button then offers play. playBtnHandler reads this state back, so
    // whatever pauses or plays with a change of look has to set it.
    m_playButton->setImage("live_play", ui::Button::Selected);
    m_playButton->setAccessibleName("播放");
    m_playButton->onTap({this, &LivePlayerView::playBtnHandler});
    m_fullScreenButton = m_controlBar->add<ui::Button>({w - 40, 0, 40, 40}, "live_fullscreen");
    m_fullScreenButton->setImage("live_halfscreen", ui::Button::Selected);
    m_fullScreenButton->setAccessibleName("全屏");
    m_fullScreenButton->onTap({this, &LivePlayerView::fullScreenHandle});
    if (live)
        return;
    m_playedLabel = timeLabel(m_controlBar, {45, 0, 65, controlBarHeight}, Qt::AlignRight);
    m_remainingLabel = timeLabel(m_controlBar, {w - 40 - 5 - 65, 0, 65, controlBarHeight}, Qt::AlignLeft);
    // The slider takes what the two times leave, with gaps of 5. In a width of 375 the played time
    // ends at 110 and the remaining time starts at 265, so the slider runs from 115 for 145.
    const double sliderLeft = m_playedLabel->right() + 5;
    m_slider = m_controlBar->add<ui::Slider>(
        {sliderLeft, 0, m_remainingLabel->left() - 5 - sliderLeft, controlBarHeight});
    m_slider->setThumbImage("movieTicketsPayType_select");
    m_slider->setRange(0, 1);
    m_slider->setValue(0);
    m_slider->onBegan({this, &LivePlayerView::durationSliderTouchBegan});
    m_slider->onEnded({this, &LivePlayerView::durationSliderTouchEnded});
}

void LivePlayerView::destroyPlayer()
{
    // The timers stop first, since their handlers work on the player and the views removed below.
    m_progressTimer.stop();
    m_controlBarTimer.stop();
    if (m_player) {
        // The player goes before the surface it was given to draw on.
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
        // These are children of the bar and go with it, so their pointers are cleared too; other
        // methods take a non-null pointer as a living view.
        m_playButton = nullptr;
        m_fullScreenButton = nullptr;
        m_slider = nullptr;
        m_playedLabel = m_remainingLabel = nullptr;
    }
    m_centerPlayButton->setHidden(true);
    hideSpinner();
}

// Does not clear m_seeking: the player's seekDone does. Until then updateProgress stays away,
// otherwise the slider could jump back to the old position.
void LivePlayerView::durationSliderTouchEnded(double milliseconds)
{
    if (m_player)
        m_player->seek(milliseconds);
}

void LivePlayerView::onVideoPrepared()
{
    const double duration = m_player->duration();
    if (m_slider) {
        // The slider counts in milliseconds. The lower limit of 1 keeps its range from being empty
        // when the duration is 0.
        m_slider->setRange(0, std::max(1.0, duration));
        m_slider->setValue(m_player->position());
    }
    hideSpinner();
    // With no duration there is nothing to pause or seek in, so those controls hide and the
    // full-screen button remains.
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
void LivePlayerView::onVideoError()
{
    // Set before the code is looked up, so that even an error without a message makes the next
    // startPlaying prepare again.
    m_replay = true;
    if (m_playButton)
        m_playButton->setSelected(true);
    // The code is read before reset is called on the player. A code that yields no entry ends
    // here, with neither reset nor alert.
    const auto error = live::playerError(m_player->errorCode());
    if (!error)
        return;
    if (error->hidesSpinner)
        hideSpinner();
    m_player->reset();
    ui::showAlert("", error->message, {{.title = "OK"}});
}

// Only the room's own player's end shows the centre button: an end elsewhere in the app is no concern here.
void LivePlayerView::playbackDidFinish()
{
    // Stops updateProgress from overwriting the times set below.
    m_replay = true;
    showPausedLook();
    m_player->stop();
    const bool saved = !m_playbackTotalTimeStr.isEmpty();
    if (m_playedLabel) {
        m_playedLabel->setText(saved ? m_playbackStartTimeStr : "00:00:00");
        m_remainingLabel->setText(saved ? m_playbackTotalTimeStr : "00:00:00");
    }
    if (m_slider)
        m_slider->setValue(0);
    // The still covers the surface again until startPlaying hides it.
    if (m_firstFrameView)
        m_firstFrameView->setHidden(false);
}

void LivePlayerView::showSpinner()
{
    m_spinner->setHidden(false);
    m_spinner->startAnimating();
    adopt(m_spinner);
    ui::animate(0.2, [this] { m_spinner->setAlpha(1); });
}

// Stopping and hiding wait for the end of the fade, or the spinner would vanish at once.
void LivePlayerView::hideSpinner()
{
    ui::animate(0.2, [this] { m_spinner->setAlpha(0); }, {this, [this] {
                                                              m_spinner->stopAnimating();
                                                              m_spinner->setHidden(true);
                                                          }});
}

// A recording that has ended keeps the times that its end showed until it plays again: the stopped
// player knows no duration.
void LivePlayerView::updateProgress()
{
    if (m_seeking || m_replay || !m_player || !m_slider)
        return;
    const double duration = m_player->duration();
    if (duration > 0)
        m_slider->setRange(0, duration);
    m_slider->setValue(m_player->position());
    // Milliseconds become seconds: at 12345.6 of 90000 the played time is 12.345 and the remaining
    // time 77.655.
    const double played = std::floor(m_slider->value()) / 1000;
    const double total = std::floor(duration) / 1000;
    m_playedLabel->setText(live::clockText(played));
    // A position beyond the duration gives a negative rest, which is shown as a positive time
    // behind a minus sign.
    const QString remaining =
        total - played < 0 ? "-" + live::clockText(played - total) : live::clockText(total - played);
    m_remainingLabel->setText(remaining);
    // Kept once, from the first update with a known duration and no minus sign; playbackDidFinish
    // puts it back on the labels.
    if (!remaining.contains('-') && m_playbackTotalTimeStr.isEmpty() && total > 0) {
        m_playbackStartTimeStr = "00:00:00";
        m_playbackTotalTimeStr = remaining;
    }
}

void LivePlayerView::takeFirstFrame()
{
    if (!m_firstFrameView || !m_player)
        return;
    // Asks for the frame in device pixels: a view of 375 by 210 at a ratio of 2 needs 750 by 420.
    // A null frame leaves the present picture alone.
    const QImage frame =
        m_player->currentFrame((m_firstFrameView->size() * m_firstFrameView->devicePixelRatioF()).toSize());
    if (!frame.isNull())
        m_firstFrameView->setImage(frame);
}

void LivePlayerView::resume()
{
    if (m_player)
        m_player->play();
}

void LivePlayerView::pauseWithLook()
{
    if (!m_player)
        return;
    m_player->pause();
    showPausedLook();
}

void LivePlayerView::startPlaying()
{
    if (!m_player)
        return;
    // After an end or an error the address has to be prepared before play. The recording's address
    // wins if there is one, otherwise the live stream's is used. Clearing m_replay lets
    // updateProgress run again.
    if (m_replay) {
        m_player->prepare(QUrl(m_playbackUrl.isEmpty() ? m_liveUrl : m_playbackUrl));
        m_replay = m_seeking = false;
    }
    m_player->play();
    if (m_playButton)
        m_playButton->setSelected(false);
    m_centerPlayButton->setHidden(true);
    if (m_firstFrameView)
        m_firstFrameView->setHidden(true);
}

void LivePlayerView::showPausedLook()
{
    if (m_playButton)
        m_playButton->setSelected(true);
    m_centerPlayButton->setHidden(false);
    adopt(m_centerPlayButton);
}

void LivePlayerView::playBtnHandler()
{
    if (!m_player)
        return;
    if (m_playButton->isSelected())
        startPlaying();
    else
        pauseWithLook();
}

// Toggles the bar, and is also its own timeout: once the bar has faded in, a timer of 2 seconds
// calls this again, finds the alpha no longer 0 and fades it out.
void LivePlayerView::tapHandle()
{
    if (!m_controlBar)
        return;
    if (m_controlBar->alpha() == 0) {
        ui::animate(0.2, [this] { m_controlBar->setAlpha(1); },
                    {this, [this] {
                         m_controlBarTimer.startOnce(2, {this, &LivePlayerView::tapHandle});
                     }});
        return;
    }
    ui::animate(0.2, [this] { m_controlBar->setAlpha(0); });
    // A tap that hides the bar early must cancel the timer, which would otherwise call in later
    // and show the bar again.
    m_controlBarTimer.stop();
}

void LivePlayerView::fullScreenHandle()
{
    if (m_fullScreen)
        toHalfScreen();
    else
        toFullScreen();
}

// The desktop turns the window rather than the views: the video area fills it sideways.
void LivePlayerView::toFullScreen()
{
    m_fullScreen = true;
    if (m_fullScreenButton)
        m_fullScreenButton->setSelected(true);
    // Remembered before the window adopts the area, because the superview changes with that.
    m_screen = superview();
    ui::Window &window = ui::keyWindow();
    // The window turns first, so that the bounds read below are already the sideways ones.
    window.setLandscape(true);
    window.adopt(this);
    setFrame(window.bounds());
    placeParts();
}

void LivePlayerView::toHalfScreen()
{
    m_fullScreen = false;
    if (m_fullScreenButton)
        m_fullScreenButton->setSelected(false);
    ui::keyWindow().setLandscape(false);
    // m_screen is a QPointer and reads null if that view has been destroyed meanwhile.
    if (m_screen)
        m_screen->adopt(this);
    setFrame(m_home);
    placeParts();
    // Called last, so that listeners find the area already back in its place and laid out.
    returnedToHalfScreen();
}

// Used after each change between full and half screen. Parts tied to the left edge keep their x;
// those tied to the right edge or the centre are worked out again from the new width.
void LivePlayerView::placeParts()
{
    const double w = width();
    const double h = height();
    for (ui::View *each : {static_cast<ui::View *>(m_playerView), static_cast<ui::View *>(m_firstFrameView)})
        if (each)
            each->setFrame({0, 0, w, h});
    if (m_controlBar) {
        m_controlBar->setFrame({0, h - controlBarHeight, w, controlBarHeight});
        m_fullScreenButton->setLeft(w - 40);
        if (m_slider) {
            m_remainingLabel->setLeft(w - 40 - 5 - 65);
            // The left end stays at 115, so in a width of 667 the remaining time starts at 557 and
            // the slider grows to 437.
            m_slider->setWidth(m_remainingLabel->left() - 5 - m_slider->left());
        }
    }
    m_spinner->setCenter({w / 2, h / 2});
    m_centerPlayButton->setCenter({w / 2, h / 2});
}
