// The audio bar of a pack's lesson on the pack page: heading, anchor, progress, play and download.
#pragma once

#include "media/bars/LessonAudioControl.h"
#include "platform/ui/View.h"

class PackAudioView : public ui::View
{
public:
    // `type` 1 counts each start as one from the home tab; the pack page gives 0.
    PackAudioView(const ui::Rect &frame, std::shared_ptr<BookBagModel> pack, unsigned type = 0);

    // Fills the bar for another pack; the same record changes nothing.
    void setBgModel(std::shared_ptr<BookBagModel> pack);
    void setResponseobject(const Value &reply) { m_control->setResponseobject(reply); }
    // After making or refreshing the bar.
    void setAudioInfo() { m_control->setAudioInfo(); }
    void setIsPlayedBlock(Callback<> block) { m_control->isPlayedBlock = std::move(block); }

    LessonAudioControl &control() { return *m_control; }

private:
    void layOut();

    ui::ImageView *m_volumeView;
    ui::Label *m_bagTitle;
    ui::Label *m_upName;
    CustomSlider *m_progress;
    ui::Label *m_proLab;
    ui::Label *m_timeLab;
    ui::Button *m_downBtn;
    std::unique_ptr<LessonAudioControl> m_control;
};
