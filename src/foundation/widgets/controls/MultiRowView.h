// A large figure above a small caption, both centred.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Label;
}

class MultiRowView : public ui::View
{
public:
    // The two rows meet at `centerLine`, or without one at half the height.
    explicit MultiRowView(std::optional<double> centerLine = {}, double topFont = 20, double bottomFont = 12);

    void setTexts(const QString &top, const QString &bottom);
    void setTextColors(const QColor &top, const QColor &bottom);

protected:
    void layoutSubviews() override;

private:
    std::optional<double> m_centerLine;
    ui::Label *m_top;
    ui::Label *m_bottom;
};
