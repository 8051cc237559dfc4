// A kind of message in the message centre: its icon and title, and how many of it are unread.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class NofiticationCell : public ui::View
{
public:
    static constexpr double height = 49;

    NofiticationCell();

    void setTitle(const QString &title, const QString &imageName);
    // 0 hides the badge.
    void setNotifyCount(int count);
    void setBottomLineHidden(bool hidden);

    ui::Label *badge() const { return m_badge; }
    // What the badge reads: nothing, the number, or "..." from 100.
    static QString badgeText(int count);

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_icon;
    ui::Label *m_title;
    ui::Label *m_badge;
    ui::View *m_arrow;
    ui::View *m_line;
};
