/*
 * Shows a book's cover and title in a grid cell that can be filled again and again. The grid sets
 * the column and the book separately, and setBook_data() returns the cell so that the call can be
 * chained.
 */
#include "home/recommended/BookCollectCell.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

QSizeF BookCollectCell::coverSize()
{
    const double W = ui::screenWidth;
    return {W * 85 / 375, W * 120 / 375};
}

double BookCollectCell::coverLeft(int column)
{
    // The grid's items are 25 wider than the cover, so these offsets put it at the right, in the
    // middle and at the left of its item. A column outside 0 to 2 takes the nearest.
    constexpr double lefts[] = {25, 12.5, 0};
    return lefts[std::clamp(column, 0, 2)];
}

BookCollectCell::BookCollectCell() : ui::View(theme::white)
{
    const QSizeF cover = coverSize();
    m_cover = add<ui::ImageView>({0, 0, cover.width(), cover.height()});
    m_cover->setBackgroundColor(theme::background);
    m_cover->setBorder(0.5, theme::line);
    m_title = add<ui::Label>({0, cover.height() + 5, cover.width(), 25}, QString(), ui::font(14),
                             theme::greyText, Qt::AlignCenter);
    setType(0);
}

BookCollectCell *BookCollectCell::setBook_data(const Value &book)
{
    if (book.isNull())
        return this;
    m_book = book;
    m_cover->setImageUrl(book["book_cover"].text());
    m_title->setText(book["book_title"].text());
    return this;
}

void BookCollectCell::setType(int column)
{
    const double left = coverLeft(column);
    m_cover->setLeft(left);
    m_title->setLeft(left);
}
