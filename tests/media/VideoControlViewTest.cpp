#include "media/video/VideoControlView.h"
#include "media/video/SeekIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"
#include "support/Touch.h"

namespace {

class VideoControlViewTest : public EnvironmentTest
{
protected:
    // The overlay inside a view of its own, as the video view holds it.
    VideoControlView *showOverlay()
    {
        m_host = ui::keyWindow().add<ui::View>({0, 64, 375, 211});
        auto *control = m_host->add<VideoControlView>({0, 0, 375, 211});
        ui::keyWindow().makeVisible();
        return control;
    }

    static bool shows(const VideoControlView &control, bool bottom, bool top)
    {
        return control.bottomBar()->alpha() == (bottom ? 1 : 0) && control.topBar()->alpha() == (top ? 1 : 0);
    }

    ui::View *m_host = nullptr;
};

TEST_F(VideoControlViewTest, ATapShowsTheBarsOfItsModeAndTheyFadeAfterTheLastCall)
{
    VideoControlView &control = *showOverlay();
    EXPECT_FALSE(control.isBarShowing());
    EXPECT_TRUE(shows(control, false, false));

    // Inline, only the bottom bar; a second tap hides it.
    tapOn(&control);
    advance(0.4);
    EXPECT_TRUE(control.isBarShowing());
    EXPECT_TRUE(shows(control, true, false));
    tapOn(&control);
    advance(0.4);
    EXPECT_FALSE(control.isBarShowing());
    EXPECT_TRUE(shows(control, false, false));

    // In full screen, both bars.
    control.fullScreenButton()->setHidden(true);
    control.shrinkScreenButton()->setHidden(false);
    tapOn(&control);
    advance(0.4);
    EXPECT_TRUE(shows(control, true, true));

    // Showing again while shown schedules nothing: they go 5 s after they came.
    advance(2);
    control.animateShow();
    advance(2.7);
    EXPECT_TRUE(control.isBarShowing());
    advance(0.6);
    EXPECT_FALSE(control.isBarShowing());
    EXPECT_TRUE(shows(control, false, false));

    // Each later call puts the hiding 5 s after itself; hidden, the call does nothing.
    control.autoFadeOutControlBar();
    control.animateShow();
    advance(0.3);
    advance(1);
    control.autoFadeOutControlBar();
    advance(3);
    control.autoFadeOutControlBar();
    advance(4.8);
    EXPECT_TRUE(control.isBarShowing());
    advance(0.6);
    EXPECT_FALSE(control.isBarShowing());
}

TEST_F(VideoControlViewTest, OnlyAMoveOfTheOverlayItselfHidesItsBars)
{
    VideoControlView &control = *showOverlay();
    tapOn(&control);
    advance(0.4);

    // The video view moving to the window for full screen, and its page leaving the screen and coming
    // back, leave the bars and their fading as they are.
    ui::keyWindow().adopt(m_host);
    m_host->setHidden(true);
    m_host->setHidden(false);
    EXPECT_TRUE(control.isBarShowing());
    EXPECT_TRUE(shows(control, true, false));
    advance(5.3);
    EXPECT_FALSE(control.isBarShowing());

    tapOn(&control);
    advance(0.4);
    ui::keyWindow().adopt(&control);
    EXPECT_FALSE(control.isBarShowing());
    EXPECT_TRUE(shows(control, false, false));
}

TEST_F(VideoControlViewTest, TheTimeIndicatorStaysASecondAfterItsLastText)
{
    VideoControlView &control = *showOverlay();
    SeekIndicator &indicator = *control.timeIndicatorView();
    EXPECT_TRUE(indicator.isHidden());
    EXPECT_EQ(indicator.size(), QSizeF(96, 96));
    EXPECT_EQ(indicator.center(), control.bounds().center());

    indicator.setTimeText("00:04/00:20");
    indicator.setDirection(SeekIndicator::Direction::Backward);
    EXPECT_FALSE(indicator.isHidden());
    EXPECT_EQ(indicator.timeText(), "00:04/00:20");
    EXPECT_EQ(indicator.direction(), SeekIndicator::Direction::Backward);

    // A text that comes while it fades keeps it on screen for another second.
    advance(1.1);
    indicator.setTimeText("00:03/00:20");
    advance(0.3);
    EXPECT_FALSE(indicator.isHidden());
    EXPECT_EQ(indicator.alpha(), 1);
    advance(0.6);
    EXPECT_FALSE(indicator.isHidden());
    advance(0.8);
    EXPECT_TRUE(indicator.isHidden());
}

} // namespace
