// A play-control bar: one green button along its left edge, whose touch does nothing yet.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class LiveControlBar : public ui::View
{
public:
    static constexpr double buttonWidth = 80;

    LiveControlBar();

    ui::Button *playButton() const { return m_playButton; }
    void playHandle() {}

protected:
    void layoutSubviews() override;

private:
    ui::Button *m_playButton;
};
