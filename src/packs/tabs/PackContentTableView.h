// The lesson tab of the pack page: the day's target, the reading time, the title with the lesson's audio
// bar and video, the body, and at the end the share row and the check-in.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "packs/common/CheckIn.h"
#include "platform/standins/SocialManager.h"

class LessonBodyView;
class PackAudioView;
class PackCheckInView;
class PackShareRow;
class PackVideoView;

namespace ui {
class Label;
}

class PackContentTableView : public BaseInternalTableView
{
public:
    PackContentTableView();
    ~PackContentTableView() override;

    // The whole "pack/info" reply, for the audio bar and the video; given before the pack.
    void setData(const Value &response) { m_data = response; }
    void setBagModel(const BookBagModel &pack);
    // Run after each successful check-in.
    void setPackCheckBlock(Callback<> block);
    // For the text size that is kept: the title's size, and the body measured again.
    void refreshH5();

    // The title's font size for a text zoom in percent.
    static int titleFontSize(int zoom) { return 18 + (zoom - 100) / 10; }
    // The bottom block's height for a check-in state of a morning or evening pack.
    static double bottomHeight(CheckInState state) { return state == CheckInState::Nothing ? 180 : 266; }

    const std::shared_ptr<BookBagModel> &bagModel() const { return m_pack; }
    ui::View *topView() const { return m_top; }
    ui::Label *titleLabel() const { return m_titleLab; }
    LessonBodyView *bodyView() const { return m_body; }
    ui::View *bottomView() const { return m_bottom; }
    PackShareRow *shareRow() const { return m_shareRow; }
    PackCheckInView *checkInView() const { return m_checkIn; }
    PackAudioView *audioView() const { return m_audio; }
    PackVideoView *videoView() const { return m_video; }

private:
    void buildTop();
    void buildBottom();
    void layOutTop();
    void showAudio();
    void showVideo();
    void showCheckIn();
    void share(SocialPlatform platform);

    Value m_data;
    std::shared_ptr<BookBagModel> m_pack;
    ui::View *m_top = nullptr;
    ui::Label *m_targetLab = nullptr;
    ui::Label *m_tarTipLab = nullptr;
    ui::Label *m_timeLab = nullptr;
    ui::View *m_rule = nullptr;
    ui::Label *m_titleLab = nullptr;
    LessonBodyView *m_body = nullptr;
    ui::View *m_bottom = nullptr;
    PackShareRow *m_shareRow = nullptr;
    PackCheckInView *m_checkIn = nullptr;
    PackAudioView *m_audio = nullptr;
    PackVideoView *m_video = nullptr;
};
