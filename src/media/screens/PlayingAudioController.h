// The full-screen player: one pack of the player's playlist, its controls, and the playlist, download,
// share and sleep timer buttons.
#pragma once

#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"

class CustomSlider;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// Two reporters feed this screen: the audio player through AudioPlayerDelegate, with the time and
// the end of a file, and a download task through AVRequestTaskDelegate. The playlist is held here
// as m_packs with m_index as the place in it, so the two have to change together.
class PlayingAudioController : public BaseController, public AudioPlayerDelegate, public AVRequestTaskDelegate
{
public:
    explicit PlayingAudioController(const route::PlayingAudio &route = {});
    ~PlayingAudioController() override;

    bool hasOwnBackItem() const override { return true; }

    qsizetype currentModelIndex() const { return m_index; }
    // Hands out the member itself, not a copy. The reference lasts as long as the controller, and
    // a caller that needs an unchanging list has to copy it.
    const QList<std::shared_ptr<BookBagModel>> &modelArray() const { return m_packs; }

    void audioPlayerCurrentTime(double seconds) override;
    void audioPlayFinishForURL(const QString &url) override;
    // A download of the current pack has finished.
    void didFinishTask(AVRequestTask &task) override;

protected:
    void viewDidLoad() override;

private:
    const BookBagModel *current() const;
    void haveData();
    void setupViewAndLoadData();
    void setupViews();
    void addNotification();
    void playView();
    void fillViewWithAuto(bool automatic);
    void audioStart(const BookBagModel &pack);
    void createAudioPlayer();
    void startButtonHandle();
    void audioRafresh();
    void followRemote(bool plays);
    void olderButtonHandle();
    bool previousAction();
    void nextButtonHandle();
    bool nextAction();
    void listButtonHandle();
    void chooseFromList(qsizetype index);
    void cutTime(double value);
    void sliderTouchCancle(double value);
    void setDownButtonStatu();
    void stopAnimationHandle();

    // The buttons of the bottom row that leave the playback controls.
    void downloadButtonHandle();
    void downhandle();
    void getPackInfo(const BookBagModel &pack);
    void shareButtonHandle();
    void shareToWechat(int platform);
    void alarmButtonHandle();

    QList<std::shared_ptr<BookBagModel>> m_packs;
    qsizetype m_index = 0;
    qint64 m_playCurrentTime = 0;
    bool m_isSlider = false;
    bool m_isSetUp = false;
    // Both timers are held by value, so they are destroyed with the controller, after the body of
    // its destructor has run.
    Timer m_poll;
    Timer m_emptyWait;
    // No value means that nothing is kept yet, which is different from a kept id that is empty.
    std::optional<QString> m_sharePlanId; // The share panel keeps the plan of the first share.

    ui::View *m_content = nullptr;
    // A QPointer turns null by itself when the label is destroyed, so it can be tested after the
    // label has gone. The plain pointers below start null but are not cleared in that way.
    QPointer<ui::Label> m_emptyLabel;
    ui::ImageView *m_bgImageView = nullptr;
    ui::ImageView *m_topImageView = nullptr;
    ui::Label *m_bookNameLabel = nullptr;
    ui::Label *m_bookCategoryLabel = nullptr;
    ui::Label *m_nextSongLabel = nullptr;
    ui::Label *m_progressValueLabel = nullptr;
    ui::Label *m_leftTimeLabel = nullptr;
    ui::Label *m_rightTimeLabel = nullptr;
    CustomSlider *m_slider = nullptr;
    ui::Button *m_backButton = nullptr;
    ui::Button *m_playButton = nullptr;
    ui::Button *m_downloadButton = nullptr;
};
