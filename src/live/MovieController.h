// One live broadcast: its video (the count-down picture, the live stream, the recording or the end
// picture), the speaker and the status, the likes, and the comments that arrive over the room's channel.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Clock.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>

namespace ui {
class Button;
class ImageView;
class Label;
class Slider;
class Spinner;
class TableView;
} // namespace ui

class EmojiInputView;
class LiveDiggView;
class MovieModel;
class VideoPlayer;
class VideoSurface;
class WebSocket;

// Holds the room's state as text and lists, next to plain pointers to its views. One member points
// at another member of the same object, so a controller has to stay at the address where it was
// made.
class MovieController : public BaseController
{
public:
    explicit MovieController(const route::LiveRoom &route);
    // Defined in a source file, because deleting the socket and the player that the unique_ptr
    // members hold needs their complete types, and this header only declares them.
    ~MovieController() override;

    // Runs the status transition of the current status, from the room record or from a push.
    void liveStatusHandler(bool isPush);
    // A comment from the channel, at the end of the lists; the caller reloads the table.
    void appendMovieDict(const Value &item);
    // One frame of the channel.
    void takeFrame(const QString &text);

    // The bottom bar's actions.
    void filterHandler();
    void diggHandler();
    void inputHandler();
    void sendText(const QString &text);

    // The video's actions.
    void playBtnHandler();
    void playbackPlayerStatus();
    void fullScreenHandle();
    // Esc leaves full screen first.
    void goBack() override;
    void tapHandle();
    // Holding the position slider, and letting it go at a position in milliseconds.
    void durationSliderTouchBegan();
    void durationSliderTouchEnded(double milliseconds);

    const QString &liveID() const { return m_liveID; }
    // The status is kept as text, not as a number, so code that compares it has to compare text or
    // convert it first.
    const QString &liveStatus() const { return m_liveStatus; }
    const QString &diggNums() const { return m_diggNums; }
    const QString &joinNums() const { return m_joinNums; }
    // References to the controller's own lists, not copies: a caller sees later additions, and
    // must not keep one beyond the controller's life or hold iterators across a change.
    const QList<std::shared_ptr<MovieModel>> &msgArray() const { return m_msgArray; }
    const QList<std::shared_ptr<MovieModel>> &hostMsgArray() const { return m_hostMsgArray; }
    // Follows m_onlistMsgArray at the moment of the call. A reference fetched earlier goes on
    // naming the earlier list after that pointer has moved, so fetch it again.
    const QList<std::shared_ptr<MovieModel>> &shownMessages() const { return *m_onlistMsgArray; }
    bool isFilter() const { return m_isFilter; }
    // True while a socket object is held, which says nothing about whether it has connected.
    bool hasChannel() const { return bool(m_channel); }
    bool isFullScreen() const { return m_fullScreen; }
    bool isSeeking() const { return m_seeking; }
    // Lent, not handed over: the controller keeps the ownership, and the result is null while no
    // player is held.
    VideoPlayer *player() const { return m_player.get(); }
    // These view getters pass their member on unchecked. The members start out null, so a caller
    // that asks before the views are built gets null.
    ui::Label *statusLabel() const { return m_statusLabel; }
    ui::Label *countdownLabel() const { return m_countdownLabel; }
    ui::Label *joinLabel() const { return m_joinLabel; }
    ui::ImageView *prepareImgView() const { return m_prepareImgView; }
    LiveDiggView *diggView() const { return m_diggView; }
    ui::TableView *tableView() const { return m_table; }
    ui::Button *subscribeButton() const { return m_subscribeButton; }
    ui::Button *playButton() const { return m_playButton; }
    ui::Button *centerPlayButton() const { return m_centerPlayButton; }
    ui::Slider *slider() const { return m_slider; }
    ui::Label *playedLabel() const { return m_playedLabel; }
    ui::Label *remainingLabel() const { return m_remainingLabel; }
    ui::View *controlBar() const { return m_controlBar; }
    EmojiInputView *inputView() const { return m_inputView; }

    // Reads 0 until the video's height has been worked out, as the member starts at 0.
    double playViewHei() const { return m_playViewHei; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    // Building
    void buildTopBar();
    void buildVideoArea();
    void buildStrips();
    void buildComments();
    void buildBottomBar();

    // Loading and showing
    void loadRoom();
    void showRoom(const Value &reply);
    void openChannel();
    void channelOpened();
    void channelEnded();
    void setJoinNums(const QString &count);

    // Status
    void setupPrepareView();
    void updateCountdown();
    void removePrepareView();
    void showEndPicture();
    void destroyPlayer();

    // The player
    void setupPlayerView(bool live);
    void buildControlBar(bool live);
    void onVideoPrepared();
    void onVideoError();
    void playbackDidFinish();
    void showSpinner();
    void hideSpinner();
    void updateProgress();
    void takeFirstFrame();
    void startPlaying();
    void showPausedLook();
    void toFullScreen();
    void toHalfScreen();

    // Likes and comments
    void getLatest();
    void reloadComments(bool appendedOnly);
    void scrollToNewest(bool animated);
    void showDiggCount(const QString &count);
    void keepIfWaiting(const std::shared_ptr<MovieModel> &model);

    QString m_liveID;
    Value m_liveInfo;
    QString m_liveStatus;
    QString m_startTime;
    QString m_socketUrl;
    QString m_rtmpUrl;
    QString m_playbackUrl;
    QString m_joinNums;
    QString m_preparePicUrl;
    QString m_endPicUrl;
    QString m_subUrl;
    Value m_userInfo;
    qint64 m_frequency = 0;
    double m_playViewHei = 0;

    bool m_replay = false;
    bool m_seeking = false;
    bool m_fullScreen = false;
    QString m_playbackStartTimeStr;
    QString m_playbackTotalTimeStr;
    Timer m_countdownTimer;
    Timer m_progressTimer;
    Timer m_controlBarTimer;

    // Declared before the player and after the timers. Members go in reverse order, so the player
    // is destroyed first, then this, then the timers.
    std::unique_ptr<WebSocket> m_channel;
    std::unique_ptr<VideoPlayer> m_player;

    QList<std::shared_ptr<MovieModel>> m_msgArray;
    QList<std::shared_ptr<MovieModel>> m_hostMsgArray;
    // Names one of the two lists above and starts on the whole one, so it is valid from the start.
    // As a pointer to const it serves for reading; additions go to the lists themselves.
    const QList<std::shared_ptr<MovieModel>> *m_onlistMsgArray = &m_msgArray;
    // Picture messages whose rows will grow once their pictures come.
    std::vector<std::weak_ptr<MovieModel>> m_waitingPictures;
    bool m_isFilter = false;
    QString m_diggNums;
    // Empty is a state of its own for these two times: nothing recorded yet, as opposed to a very
    // old date.
    std::optional<QDateTime> m_diggDate;
    std::optional<QDateTime> m_inputDate;
    EmojiInputView *m_inputView = nullptr;

    // Plain pointers from here on. They delete nothing when the controller goes, and one whose
    // view is taken down early must be set back to null, or its getter hands out a dangling
    // address.
    ui::Label *m_statusLabel = nullptr;
    ui::Label *m_nameLabel = nullptr;
    ui::ImageView *m_speakerAvatar = nullptr;
    ui::Label *m_joinLabel = nullptr;
    ui::View *m_videoArea = nullptr;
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
    ui::ImageView *m_prepareImgView = nullptr;
    ui::Label *m_countdownLabel = nullptr;
    LiveDiggView *m_diggView = nullptr;
    ui::Button *m_subscribeButton = nullptr;
    ui::TableView *m_table = nullptr;
    ui::Button *m_filterButton = nullptr;
    ui::Button *m_diggButton = nullptr;
};
