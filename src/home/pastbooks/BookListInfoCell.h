// The introduction of a plan at the top of its past books, with an arrow to the plan's own page.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class BookListInfoCell : public ui::View
{
public:
    BookListInfoCell();

    // "plan/info"'s "data"; a null one changes nothing.
    BookListInfoCell *setInfo(const Value &info);
    // The row's height for that text: 0 until there is a plan.
    double cell_H() const { return m_height; }

    ui::Label *label() const { return m_label; }
    ui::ImageView *arrow() const { return m_arrow; }

    // For the plan's text; 0 without one.
    static double heightFor(const Value &info);

protected:
    void layoutSubviews() override;

private:
    Value m_info;
    double m_height = 0;
    ui::Label *m_label;
    ui::ImageView *m_arrow;
};
