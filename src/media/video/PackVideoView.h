// The video of a book pack: its picture with a poster and the controls over it, seeking by a sideways
// drag, full screen, and its download. Starting it pauses the lesson audio, and starting audio pauses it.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "media/downloads/AVRequestTask.h"
#include "platform/core/Clock.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <QUrl>

namespace ui {
class ImageView;
struct Pan;
} // namespace ui
class VideoControlView;
class VideoPlayer;
class VideoSurface;

class PackVideoView : public ui::View, public AVRequestTaskDelegate
{
public:
    PackVideoView();
    ~PackVideoView() override;

    // The host calls these three in this order, when it makes the view and when it refreshes it.
    void setMoiveSource(const QUrl &source);
    void setBgModel(std::shared_ptr<BookBagModel> pack);
    void setResponseobject(const Value &reply) { m_responseobject = reply; }

    // The overlay's actions; the host also resumes with playButtonClick() after a change of full screen.
    void playButtonClick();
    void pauseButtonClick();
    void fullScreenButtonClick();
    void shrinkScreenButtonClick();
    void lockButtonClick();
    void bigPlayButtonClick() { playButtonClick(); }

    // Gives surface and overlay this size after the host has moved the view.
    void layoutPlayerView(const ui::Rect &frame);
    void showTopBar();
    void restPlayer();
    void destoryPlayer();

    // The host's steps into and out of full screen. Without them the view turns the window itself.
    std::function<void()> videoPlayerWillChangeToFullScreenModeBlock;
    std::function<void()> videoPlayerWillEndFullScreenModeBlock;

    bool isFullscreenMode() const { return m_isFullscreenMode; }
    // Whether the video played when full screen was entered or left.
    bool isPlaying() const { return m_isPlaying; }
    const QUrl &sourceURL() const { return m_sourceURL; }
    const QString &videoTitle() const { return m_videoTitle; }
    double sumTime() const { return m_sumTime; }
    VideoControlView *videoControl() const { return m_videoControl; }
    VideoPlayer *player() const { return m_myPlayer.get(); }
    ui::ImageView *poster() const { return m_firstImgView; }
    VideoSurface *surface() const { return m_playerView; }

protected:
    void layoutSubviews() override;

private:
    void initVideoPlayer();
    void playHandle();
    void downHandle();
    void startDurationTimer();
    void stopDurationTimer();
    void monitorVideoPlayback();
    void setTimeLabelValues(double elapsed, double total);
    void takePoster();
    void prepared();
    void failed();
    void finished();
    void panDirection(const ui::Pan &pan);
    void horizontalMoved(double velocity);
    void finishPan();
    void didFinishTask(AVRequestTask &task) override;
    void setDownloadButtonsHidden(bool hidden);
    void turnWindow(bool landscape);
    // Prepares the source again from its start, as after its end.
    void rewind();

    QUrl m_sourceURL;
    std::unique_ptr<VideoPlayer> m_myPlayer;
    VideoSurface *m_playerView;
    ui::ImageView *m_firstImgView;
    VideoControlView *m_videoControl;
    Timer m_durationTimer;
    bool m_durationTimerMade = false;
    enum class PanKind { None, Horizontal, Other } m_panDirection = PanKind::None;
    double m_sumTime = 0;
    bool m_isFullscreenMode = false;
    bool m_isPlaying = false;
    QString m_videoTitle;
    std::shared_ptr<BookBagModel> m_bgModel;
    Value m_responseobject;
    QPointer<ui::View> m_inlineParent;
    ui::Rect m_inlineFrame;
};

// Where a pack's video plays from: its downloaded copy when that is complete, else its address.
QUrl videoSource(const BookBagModel &pack);

// "mm:ss" of whole minutes and seconds of a time in milliseconds.
QString videoClock(double milliseconds);
