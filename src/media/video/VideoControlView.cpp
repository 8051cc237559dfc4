/*
 * Builds the controls that lie over a video and fades the top and bottom bars in and out. A tap
 * toggles the bars: showing them ends by starting a five-second countdown, and the countdown ends
 * by hiding them again. m_barShowing joins these steps; it turns true only once the fade in is
 * over, and false once the fade out is over or the overlay gets another parent. The bars are
 * hidden through their alpha, while single buttons are hidden as views.
 */
#include "media/video/VideoControlView.h"

#include "media/video/SeekIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Spinner.h"

#include <QEvent>

namespace {

constexpr double barHeight = 50;
constexpr double buttonSize = 50;
constexpr double fadeSeconds = 0.3;
constexpr double showSeconds = 5;
const QColor barColor(0, 0, 0, 77);

} // namespace

VideoControlView::VideoControlView()
{
    setTouches(Touches::Passes);
    m_topBar = add<ui::View>({}, barColor);
    m_bottomBar = add<ui::View>({}, barColor);
    m_topBar->setAlpha(0);
    m_bottomBar->setAlpha(0);

    m_backButton = m_topBar->add<ui::Button>({}, "common_back_white");
    m_lockButton = m_topBar->add<ui::Button>({}, "video_download");
    m_titleLabel = m_topBar->add<ui::Label>({}, QString(), ui::font(15), theme::white);

    m_playButton = m_bottomBar->add<ui::Button>({0, 0, buttonSize, buttonSize}, "video_play");
    m_pauseButton = m_bottomBar->add<ui::Button>({0, 0, buttonSize, buttonSize}, "video_pause");
    // Play and pause share one frame, so one of the two has to be hidden at any time; the overlay
    // starts by offering play. The full screen and shrink buttons are paired in the same way.
    m_pauseButton->setHidden(true);
    m_fullScreenButton = m_bottomBar->add<ui::Button>({0, 0, buttonSize, buttonSize}, "video_fullscreen");
    m_shrinkScreenButton = m_bottomBar->add<ui::Button>({0, 0, buttonSize, buttonSize}, "video_shrink");
    m_shrinkScreenButton->setHidden(true);
    m_progressSlider = m_bottomBar->add<ui::Slider>(ui::Rect());
    m_progressSlider->setThumbImage("video_thumb");
    m_progressSlider->setTrackColors(QColor(61, 213, 113), QColor(170, 170, 170, 102));
    m_progressSlider->setBuffered(0, QColor(255, 255, 255, 77));
    m_progressSlider->setAccessibleName("视频进度");
    m_timeLabel = m_bottomBar->add<ui::Label>({}, QString(), ui::font(10), theme::white, Qt::AlignRight);

    m_indicatorView = add<ui::Spinner>({0, 0, 20, 20}, theme::white);
    m_timeIndicatorView = add<SeekIndicator>({0, 0, 96, 96});
    m_bigPlayBtn = add<ui::Button>({0, 0, buttonSize, buttonSize}, "video_big_play");
    m_downVideoBtn = add<ui::Button>({0, 0, buttonSize, buttonSize}, "video_download");

    onTap({this, [this](QPointF) { toggleBars(); }});
}

void VideoControlView::layoutSubviews()
{
    const ui::Rect b = bounds();
    m_topBar->setFrame({b.left(), b.top(), b.width(), barHeight});
    m_bottomBar->setFrame({b.left(), b.height() - barHeight, b.width(), barHeight});

    m_playButton->setFrame({0, (barHeight - buttonSize) / 2, buttonSize, buttonSize});
    m_pauseButton->setFrame(m_playButton->frame());
    m_fullScreenButton->setFrame(
        {m_bottomBar->width() - buttonSize, (barHeight - buttonSize) / 2, buttonSize, buttonSize});
    m_shrinkScreenButton->setFrame(m_fullScreenButton->frame());
    // The slider fills the gap between the two buttons and the time sits under its right half. In
    // a bar 320 wide the slider runs from 50 to 270, and the label starts at 160, is 110 wide and
    // has its top at 50 - 10 - 2 = 38.
    m_progressSlider->setFrame(
        {m_playButton->right(), 0, m_fullScreenButton->left() - m_playButton->right(), barHeight});
    const double labelHeight = 10;
    m_timeLabel->setFrame({m_progressSlider->centerX(), barHeight - labelHeight - 2,
                           m_progressSlider->width() / 2, labelHeight});

    // The spinner, the seek square and the big play button keep the sizes from the constructor;
    // only their centres follow the view.
    m_indicatorView->setCenter(b.center());
    m_timeIndicatorView->setCenter(m_indicatorView->center());

    m_backButton->setFrame({0, 5, 40, 40});
    m_lockButton->setFrame({m_topBar->width() - 40 - 10, 5, 40, 40});
    m_titleLabel->setFrame(
        {m_backButton->width(), 5, m_topBar->width() - m_backButton->width() - m_lockButton->width(), 40});

    m_bigPlayBtn->setCenter(b.center());
    m_downVideoBtn->setFrame({b.width() - buttonSize, 0, buttonSize, buttonSize});
}

bool VideoControlView::event(QEvent *event)
{
    // Put into another view, the overlay starts with its bars hidden. Its video view moving to full
    // screen and back, or its page coming back on screen, leaves the bars as they are.
    if (event->type() == QEvent::ParentChange && m_barShowing) {
        // The countdown belongs to the bars that are being taken away, so it ends with them.
        m_fadeOut.stop();
        m_barShowing = false;
        m_topBar->setAlpha(0);
        m_bottomBar->setAlpha(0);
    }
    return ui::View::event(event);
}

void VideoControlView::toggleBars()
{
    if (m_barShowing)
        animateHide();
    else
        animateShow();
}

void VideoControlView::animateShow()
{
    if (m_barShowing)
        return;
    // Full screen is read from the hidden full screen button, so whoever changes the mode must
    // swap the two buttons before showing the bars. The value is taken before the animation
    // starts.
    const bool fullScreen = m_fullScreenButton->isHidden();
    ui::animate(fadeSeconds,
                [this, fullScreen] {
                    m_bottomBar->setAlpha(1);
                    if (fullScreen)
                        m_topBar->setAlpha(1);
                },
                {this, [this] {
                     // The flag must be set before the call, because autoFadeOutControlBar() does
                     // nothing while it is false. The five seconds therefore count from the end of
                     // the fade in, about 5.3 s after the tap.
                     m_barShowing = true;
                     autoFadeOutControlBar();
                 }});
}

void VideoControlView::animateHide()
{
    if (!m_barShowing)
        return;
    // When a tap hides the bars early, the countdown still has time left and must not run on.
    m_fadeOut.stop();
    ui::animate(fadeSeconds,
                [this] {
                    // Outside full screen the top bar is normally at 0 already, so both can be
                    // faded without asking for the mode.
                    m_topBar->setAlpha(0);
                    m_bottomBar->setAlpha(0);
                },
                {this, [this] { m_barShowing = false; }});
}

void VideoControlView::autoFadeOutControlBar()
{
    if (!m_barShowing)
        return;
    m_fadeOut.startOnce(showSeconds, {this, &VideoControlView::animateHide});
}
