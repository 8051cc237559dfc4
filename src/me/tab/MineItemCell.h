// A row of the me tab: an icon, a title, a detail text in green on the right and an arrow.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class MineItemCell : public ui::View
{
public:
    MineItemCell();

    ui::Button *leftButton() const { return m_leftButton; }
    ui::Label *itemLabel() const { return m_itemLabel; }
    ui::Label *rightLab() const { return m_rightLab; }
    // True hides the bottom line.
    void showLine(bool hidden);

protected:
    void layoutSubviews() override;

private:
    ui::Button *m_leftButton;
    ui::Label *m_itemLabel;
    ui::Label *m_rightLab;
    ui::ImageView *m_arrow;
    ui::View *m_line;
};
