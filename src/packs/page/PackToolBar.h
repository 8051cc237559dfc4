// The lesson tab's bar at the foot of the page: today's packs, the text size, the discussion with its
// count of comments, and sharing. The text-size panel (PackFontPanel) rises above it.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class PackToolBar : public ui::View
{
public:
    static constexpr double barHeight = 49;

    // As wide as the screen.
    PackToolBar();

    Callback<> onToday;
    Callback<> onFont;
    Callback<> onDiscuss;
    Callback<> onShare;

    ui::Button *fontButton() const { return m_fontButton; }
    ui::Label *badge() const { return m_badge; }

private:
    ui::Button *m_fontButton = nullptr;
    ui::Label *m_badge = nullptr;
};
