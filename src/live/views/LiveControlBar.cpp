/*
 * Places a fixed-width button at the bar's left edge, made with no height and stretched to the
 * bar's own in layoutSubviews.
 */
#include "live/views/LiveControlBar.h"

#include "platform/ui/Button.h"

LiveControlBar::LiveControlBar() : ui::View(theme::bar)
{
    m_playButton = add<ui::Button>({0, 0, buttonWidth, 0});
    m_playButton->setBackgroundColor(theme::green);
    m_playButton->setAccessibleName("播放控制");
    m_playButton->onTap({this, &LiveControlBar::playHandle});
}

void LiveControlBar::layoutSubviews()
{
    m_playButton->setFrame({0, 0, buttonWidth, height()});
}
