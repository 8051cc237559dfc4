// One recommended book in the grid: its cover and title, placed by the column it stands in.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class BookCollectCell : public ui::View
{
public:
    static QSizeF coverSize();
    // Where the cover stands in an item of this column, 0 to 2.
    static double coverLeft(int column);

    BookCollectCell();

    // A book {"book_cover", "book_title", "href"}; a null one changes nothing.
    BookCollectCell *setBook_data(const Value &book);
    void setType(int column);

    const Value &book_data() const { return m_book; }
    ui::ImageView *cover() const { return m_cover; }
    ui::Label *titleLabel() const { return m_title; }

private:
    Value m_book;
    ui::ImageView *m_cover;
    ui::Label *m_title;
};
