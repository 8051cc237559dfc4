// One live broadcast: its video (the count-down picture, the live stream, the recording or the end
// picture), the speaker and the status, the likes, and the comments that arrive over the room's channel.
// The video area, the channel and the comment list are pieces of their own; the screen loads the room,
// follows its status and acts on the bottom bar.
#pragma once

#include "live/pages/LiveCommentList.h"
#include "live/views/LivePlayerView.h"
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
} // namespace ui

class EmojiInputView;
class LiveChannel;
class LiveDiggView;

class MovieController : public BaseController
{
public:
    explicit MovieController(const route::LiveRoom &route);
    ~MovieController() override;

    // Runs the status transition of the current status, from the room record or from a push.
    void liveStatusHandler(bool isPush);
    // One frame of the channel.
    void takeFrame(const QString &text);

    // The bottom bar's actions.
    void filterHandler();
    void diggHandler();
    void inputHandler();
    void sendText(const QString &text);

    // Esc leaves full screen first.
    void goBack() override;

    const QString &liveID() const { return m_liveID; }
    const QString &liveStatus() const { return m_liveStatus; }
    const QString &diggNums() const { return m_diggNums; }
    const QString &joinNums() const { return m_joinNums; }
    LiveCommentList &comments() const { return *m_comments; }
    bool hasChannel() const;
    LivePlayerView *video() const { return m_video; }
    ui::Label *statusLabel() const { return m_statusLabel; }
    ui::Label *countdownLabel() const { return m_countdownLabel; }
    ui::Label *joinLabel() const { return m_joinLabel; }
    ui::ImageView *prepareImgView() const { return m_prepareImgView; }
    LiveDiggView *diggView() const { return m_diggView; }
    ui::Button *subscribeButton() const { return m_subscribeButton; }
    EmojiInputView *inputView() const { return m_inputView; }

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
    void buildBottomBar();

    // Loading and showing
    void loadRoom();
    void showRoom(const Value &reply);
    void setJoinNums(const QString &count);
    void showDiggCount(const QString &count);
    void takeStatus(const Value &item);
    void takeChat(const QList<Value> &items);

    // Status
    void setupPrepareView();
    void updateCountdown();
    void removePrepareView();
    void showEndPicture();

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
    Timer m_countdownTimer;

    std::unique_ptr<LiveChannel> m_channel;
    std::unique_ptr<LiveCommentList> m_comments;
    QString m_diggNums;
    std::optional<QDateTime> m_diggDate;
    std::optional<QDateTime> m_inputDate;
    EmojiInputView *m_inputView = nullptr;

    ui::Label *m_statusLabel = nullptr;
    ui::Label *m_nameLabel = nullptr;
    ui::ImageView *m_speakerAvatar = nullptr;
    ui::Label *m_joinLabel = nullptr;
    LivePlayerView *m_video = nullptr;
    ui::ImageView *m_prepareImgView = nullptr;
    ui::Label *m_countdownLabel = nullptr;
    LiveDiggView *m_diggView = nullptr;
    ui::Button *m_subscribeButton = nullptr;
    ui::Button *m_filterButton = nullptr;
    ui::Button *m_diggButton = nullptr;
};
