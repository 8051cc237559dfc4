// The live room's video area: the player on its surface, the control bar along its foot (play and full
// screen, and for a recording the two times and the position slider), the loading spinner and the centre
// play button. Full screen turns the window and lays the area over it; it comes back to its place.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Clock.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
class Slider;
class Spinner;
} // namespace ui

class VideoPlayer;
class VideoSurface;

class LivePlayerView : public ui::View
{
public:
    static constexpr double controlBarHeight = 40;

    // At its place on the screen, where it comes back from full screen.
    explicit LivePlayerView(const ui::Rect &frame);
    ~LivePlayerView() override;

    // The live stream's address and the recording's, as the room knows them now.
    void setAddresses(const QString &live, const QString &recording);
    // Makes the player for the live stream or the recording and starts it; nothing when one exists.
    void setupPlayer(bool live);
    // The player, its surface and its control bar go; the spinner and the centre button hide.
    void destroyPlayer();

    // Back on screen: an existing player plays, the buttons keep their look.
    void resume();
    // Covered, or the app left for the background: an existing player waits with the paused look.
    void pauseWithLook();
    // Plays, after preparing the address again when the last play ended or failed.
    void startPlaying();

    // The buttons' and the slider's actions.
    void playBtnHandler();
    void playbackPlayerStatus() { startPlaying(); }
    void fullScreenHandle();
    void toHalfScreen();
    void tapHandle();
    void durationSliderTouchBegan() { m_seeking = true; }
    void durationSliderTouchEnded(double milliseconds);

    // Told once the area is back on the screen, on top of what lies there.
    Callback<> returnedToHalfScreen;

    VideoPlayer *player() const { return m_player.get(); }
    bool isFullScreen() const { return m_fullScreen; }
    bool isSeeking() const { return m_seeking; }
    ui::Button *playButton() const { return m_playButton; }
    ui::Button *centerPlayButton() const { return m_centerPlayButton; }
    ui::Slider *slider() const { return m_slider; }
    ui::Label *playedLabel() const { return m_playedLabel; }
    ui::Label *remainingLabel() const { return m_remainingLabel; }
    ui::View *controlBar() const { return m_controlBar; }

private:
    void buildControlBar(bool live);
    void onVideoPrepared();
    void onVideoError();
    void playbackDidFinish();
    void showSpinner();
    void hideSpinner();
    void updateProgress();
    void takeFirstFrame();
    void showPausedLook();
    void toFullScreen();
    // Lays the area's parts out over its own size.
    void placeParts();

    ui::Rect m_home;
    QPointer<ui::View> m_screen; // What it lies on while it is not full screen.
    QString m_liveUrl;
    QString m_playbackUrl;
    bool m_replay = false;
    bool m_seeking = false;
    bool m_fullScreen = false;
    QString m_playbackStartTimeStr;
    QString m_playbackTotalTimeStr;
    Timer m_progressTimer;
    Timer m_controlBarTimer;

    std::unique_ptr<VideoPlayer> m_player;
    VideoSurface *m_playerView = nullptr;
    ui::ImageView *m_firstFrameView = nullptr;
    ui::View *m_controlBar = nullptr;
    ui::Button *m_playButton = nullptr;
    ui::Button *m_fullScreenButton = nullptr;
    ui::Slider *m_slider = nullptr;
    ui::Label *m_playedLabel = nullptr;
    ui::Label *m_remainingLabel = nullptr;
    ui::Spinner *m_spinner = nullptr;
    ui::Button *m_centerPlayButton = nullptr;
};
