/*
 * Shows up to eight books as a grid of covers with titles. setDataSource() just stores the list;
 * reloadAllData() must follow it, and drops the old covers, builds new ones and has
 * layoutSubviews() place them. A tap on a cover passes its book to didSelectedBookBlock.
 */
#include "writing/books/SelectBookCellView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {

constexpr double side = 14;
constexpr double gridTop = 10;
constexpr double spacing = 11;
constexpr double titleHeight = 32;
constexpr double itemExtra = 42; // Below the cover: the title and the gap under it.

class SelectBookCellViewCell : public ui::View
{
public:
    SelectBookCellViewCell(const Value &book, BookCoverSize size)
    {
        auto *cover = add<ui::ImageView>({0, 0, std::floor(size.width), size.height});
        cover->setBackgroundColor(theme::background);
        cover->setBorder(0.5, theme::line);
        cover->setImageUrl(book["book_cover"].text(), "bookPlaceholder");
        auto *title =
            add<ui::Label>({0, cover->bottom(), std::floor(size.width), titleHeight},
                           book["book_title"].text(), ui::font(12), theme::greyText, Qt::AlignCenter);
        title->setNumberOfLines(2);
        setAccessibleName(book["book_title"].text());
    }
};

} // namespace

BookCoverSize BookCoverSize::forScreen(double screenWidth)
{
    // On a screen 375 wide a cover is (375 - 94) / 4 = 70.25 wide and about 92.3 high.
    const double width = (screenWidth - 94) / 4;
    return {width, width / 0.7608695652173914};
}

SelectBookCellView::SelectBookCellView(BookCoverSize size) : ui::View(theme::white), m_size(size) {}

void SelectBookCellView::setDataSource(const List &books)
{
    m_books = books;
}

void SelectBookCellView::reloadAllData()
{
    for (ui::View *cover : std::as_const(m_covers))
        cover->removeFromSuperview();
    m_covers.clear();
    // Two rows at most fit the row's height.
    for (qsizetype i = 0; i < std::min<qsizetype>(m_books.size(), maximumShown); ++i) {
        // The tap handler holds its own copy of the book, so it does not depend on m_books, which
        // a later setDataSource() replaces.
        const Value book = m_books[i];
        auto *cover = add(std::make_unique<SelectBookCellViewCell>(book, m_size));
        cover->onTap({this, [this, book](QPointF) { didSelectedBookBlock(book); }});
        m_covers << cover;
    }
    layoutSubviews();
}

void SelectBookCellView::layoutSubviews()
{
    const double itemWidth = std::floor(m_size.width);
    const double itemHeight = std::floor(m_size.height) + itemExtra;
    // The spare width of a row goes between its items, at least the minimum spacing.
    const double gap = std::max(spacing, (width() - 2 * side - perRow * itemWidth) / (perRow - 1));
    // With a width of 375 and items of 70 by 134, the gap is (375 - 28 - 280) / 3, about 22.3.
    // Index 5 then falls in row 1, column 1, at about 106.3 from the left and 10 + 134 = 144 from
    // the top.
    for (int i = 0; i < m_covers.size(); ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        m_covers[i]->setFrame(
            {side + column * (itemWidth + gap), gridTop + row * itemHeight, itemWidth, itemHeight});
    }
}
