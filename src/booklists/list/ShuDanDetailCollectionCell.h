// A tile of a book list's grid: a book's cover and title, or the tile that adds a book.
#pragma once

#include "foundation/records/BookModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class ShuDanDetailCollectionCell : public ui::View
{
public:
    ShuDanDetailCollectionCell();

    // While `deleting`, a book shows whether it is marked.
    ShuDanDetailCollectionCell *show(const BookModel &book, bool deleting);

    ui::ImageView *mark() const { return m_mark; }

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::ImageView *m_mark;
};
