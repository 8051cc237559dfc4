// The controls over a video: a bar at the bottom (play or pause, progress, time, full screen), a bar at
// the top in full screen (back, title, download), a buffering spinner, a big play button and a download
// button in the corner. It only shows them and fades its bars; the video view acts on them.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class Slider;
class Spinner;
} // namespace ui
class SeekIndicator;

class VideoControlView : public ui::View
{
public:
    VideoControlView();

    // Shows the bottom bar, and the top one in full screen, then hides them after a while.
    void animateShow();
    void animateHide();
    // Hides the bars 5 s from now, if they show.
    void autoFadeOutControlBar();
    bool isBarShowing() const { return m_barShowing; }

    ui::View *topBar() const { return m_topBar; }
    ui::View *bottomBar() const { return m_bottomBar; }
    ui::Button *playButton() const { return m_playButton; }
    ui::Button *pauseButton() const { return m_pauseButton; }
    ui::Button *fullScreenButton() const { return m_fullScreenButton; }
    ui::Button *shrinkScreenButton() const { return m_shrinkScreenButton; }
    ui::Slider *progressSlider() const { return m_progressSlider; }
    ui::Label *timeLabel() const { return m_timeLabel; }
    ui::Spinner *indicatorView() const { return m_indicatorView; }
    ui::Button *backButton() const { return m_backButton; }
    ui::Button *lockButton() const { return m_lockButton; }
    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::Button *bigPlayBtn() const { return m_bigPlayBtn; }
    ui::Button *downVideoBtn() const { return m_downVideoBtn; }
    SeekIndicator *timeIndicatorView() const { return m_timeIndicatorView; }

protected:
    void layoutSubviews() override;
    bool event(QEvent *event) override;

private:
    void toggleBars();

    ui::View *m_topBar;
    ui::View *m_bottomBar;
    ui::Button *m_playButton;
    ui::Button *m_pauseButton;
    ui::Button *m_fullScreenButton;
    ui::Button *m_shrinkScreenButton;
    ui::Slider *m_progressSlider;
    ui::Label *m_timeLabel;
    ui::Spinner *m_indicatorView;
    ui::Button *m_backButton;
    ui::Button *m_lockButton;
    ui::Label *m_titleLabel;
    ui::Button *m_bigPlayBtn;
    ui::Button *m_downVideoBtn;
    SeekIndicator *m_timeIndicatorView;
    bool m_barShowing = false;
    Timer m_fadeOut;
};
