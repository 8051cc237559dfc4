// A footer for an ad: a white bar with the logo in its middle and a rounded "跳过" with the seconds
// left beside it. It keeps no time itself: whoever shows it sets the seconds.
#pragma once

#include "platform/core/Callback.h"
#include "platform/ui/Label.h"

namespace ui {
class ImageView;
} // namespace ui

class AdIconView : public ui::View
{
public:
    AdIconView();

    int interval() const { return m_interval; }
    // Shown as "3s".
    void setInterval(int seconds);
    void setSkipAdsBlock(Callback<> skip) { m_skip = std::move(skip); }

    ui::Label *skipLabel() const { return m_skipLabel; }
    ui::Label *timeLabel() const { return m_timeLab; }

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_logo;
    ui::Label *m_skipLabel;
    ui::Label *m_timeLab;
    int m_interval = 0;
    Callback<> m_skip;
};
