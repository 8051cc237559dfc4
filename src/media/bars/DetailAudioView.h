// The audio card of a pack's detail page: the pack bar's behaviour in a card, driven also by its host.
#pragma once

#include "media/bars/LessonAudioControl.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
}

// It follows no notices: its host calls setAudioInfo() each time the page shows.
class DetailAudioView : public ui::View
{
public:
    DetailAudioView(const ui::Rect &frame, std::shared_ptr<BookBagModel> pack, unsigned type = 0);

    // Plays and downloads that record from here on; what the card shows was written when it was made.
    void setBgModel(std::shared_ptr<BookBagModel> pack) { m_control->setPack(std::move(pack)); }
    void setResponseobject(const Value &reply) { m_control->setResponseobject(reply); }
    void setAudioInfo() { m_control->setAudioInfo(); }
    void setIsPlayedBlock(Callback<> block) { m_control->isPlayedBlock = std::move(block); }
    // The host's own play button: pauses what plays, else plays.
    void historyAction() { m_control->historyAction(); }
    // The host's word that its lesson plays or not, for the card's picture.
    void showPlaying(bool playing);

    LessonAudioControl &control() { return *m_control; }

private:
    std::unique_ptr<LessonAudioControl> m_control;
    ui::ImageView *m_volumeView = nullptr;
};
