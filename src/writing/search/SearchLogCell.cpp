/*
 * Shows a row of recent books from a fixed set of cover and title pairs, made once in the
 * constructor and hidden. setBooks fills and reveals as many pairs as there are books, and
 * layoutSubviews places all of them, hidden or not.
 */
#include "writing/search/SearchLogCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "writing/search/SearchRules.h"

SearchLogCell::SearchLogCell() : ui::View(theme::white)
{
    for (int i = 0; i < search::recentBooks; ++i) {
        auto *cover = add<ui::ImageView>(ui::Rect{});
        cover->setBackgroundColor(theme::background);
        cover->setBorder(0.5, theme::line);
        cover->setHidden(true);
        // The book is looked up by position at the time of the tap, so the handler stays right
        // after setBooks has changed the list.
        cover->onTap({this, [this, i](QPointF) {
                          if (TapBookBlock && i < m_books.size())
                              TapBookBlock(m_books[i]);
                      }});
        auto *title = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0x999999), Qt::AlignCenter);
        title->setHidden(true);
        m_covers.append(cover);
        m_titles.append(title);
    }
}

void SearchLogCell::setBooks(const List &books)
{
    m_books = books;
    for (int i = 0; i < m_covers.size(); ++i) {
        const bool shown = i < books.size();
        m_covers[i]->setHidden(!shown);
        m_titles[i]->setHidden(!shown);
        if (!shown)
            continue;
        m_covers[i]->setImageUrl(books[i]["cover"].text());
        m_titles[i]->setText(books[i]["title"].text());
    }
}

void SearchLogCell::layoutSubviews()
{
    const double w = coverWidth(width());
    for (int i = 0; i < m_covers.size(); ++i) {
        // At a width of 375 a cover is 71.75 wide and 100.45 high, and the covers start at 14,
        // 100.75, 187.5 and 274.25.
        const double x = 14 + i * (w + 15);
        m_covers[i]->setFrame({x, 0, w, w * 7 / 5});
        m_titles[i]->setFrame({x, m_covers[i]->bottom(), w, 32});
    }
}
