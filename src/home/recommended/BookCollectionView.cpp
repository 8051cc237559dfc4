/*
 * Fills a three-column grid from m_books and keeps the category header above it. The source's
 * functions read the list when the grid asks, so whoever changes it through books() has to call
 * reloadData() afterwards.
 */
#include "home/recommended/BookCollectionView.h"

#include "home/recommended/BookCollHeaderView.h"
#include "home/recommended/BookCollectCell.h"
#include "navigation/BaseController.h"
#include "platform/ui/Geometry.h"

ui::GridLayout BookCollectionView::itemLayout()
{
    const double W = ui::screenWidth;
    // At a width of 375 an item is 110 × 150: the 85 × 120 cover, 25 for the column's offset, and
    // 30 for the title with its gap.
    return {
        .itemSize = {W * 85 / 375 + 25, W * 120 / 375 + 30}, .lineSpacing = 20, .itemSpacing = W * 15 / 375};
}

BookCollectionView::BookCollectionView(bool showHeader) : ui::GridView(itemLayout())
{
    setBackgroundColor(theme::white);
    if (showHeader) {
        m_header =
            content()->add<BookCollHeaderView>({0, 0, ui::screenWidth, BookCollHeaderView::heightFor(0)});
        setInset({0, m_header->height(), 0, 0});
    }
    setSource({.owner = this,
               .items = [this] { return int(m_books.size()); },
               .cell =
                   [this](int index) {
                       BookCollectCell *cell = dequeue<BookCollectCell>();
                       cell->setType(index % 3);
                       return cell->setBook_data(m_books.value(index));
                   },
               .select = [this](int index) { openBook(index); }});
}

void BookCollectionView::setBookArr(const List &books)
{
    m_books = books;
    reloadData();
}

void BookCollectionView::setCategory(const List &categories)
{
    m_categories = categories;
    if (!m_header)
        return;
    m_header->setCategory(categories);
    // The header has just changed its height with the number of lines, so the inset follows it;
    // otherwise the first books would lie under the buttons.
    setInset({0, m_header->height(), 0, 0});
}

void BookCollectionView::openBook(int index)
{
    // The index is checked again because the list can be changed from outside through books().
    if (index < 0 || index >= m_books.size())
        return;
    if (BaseController *screen = screenOf(this))
        screen->push(route::WebPage{.url = m_books[index]["href"].text(), .addUserID = true});
}
