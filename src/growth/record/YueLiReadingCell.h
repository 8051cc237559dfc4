// One month of books read in the reading record: the month on the timeline and a strip of covers that
// scrolls sideways; a cover opens its book.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
class ScrollView;
} // namespace ui

class YueLiReadingCell : public ui::View
{
public:
    YueLiReadingCell();

    YueLiReadingCell *setBooks(const List &books, QSizeF coverSize, bool isLast);
    // The book under a tap at `x` in the strip's content, if any.
    void tapAt(double x);

    ui::Label *monthLabel() const { return m_month; }
    ui::ScrollView *strip() const { return m_strip; }

    Callback<const Value &> TapBookBlock;

private:
    List m_books;
    QSizeF m_cover;
    ui::Label *m_month;
    ui::ScrollView *m_strip;
    ui::View *m_line;
};
