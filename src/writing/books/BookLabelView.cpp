/*
 * Builds one button per book, from left to right, and keeps the buttons in the same order as the
 * stored books, so that one index finds both. A tap reaches tapped(), which stores the book's id,
 * marks the chosen button and then calls TapBookLabelBlock. setBooks() starts over with a new row.
 */
#include "writing/books/BookLabelView.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr double firstLeft = 14;
constexpr double labelTop = 15;
constexpr double labelHeight = 27;
constexpr double spacing = 10;

} // namespace

BookLabelView::BookLabelView()
{
    setShowsScrollIndicator(false);
}

double BookLabelView::labelWidth(const QString &title)
{
    return ui::TextLayout(ui::StyledText(title), ui::font(12), {}).size().width() + 30;
}

void BookLabelView::setBooks(const List &books)
{
    for (ui::Button *button : std::as_const(m_buttons))
        button->removeFromSuperview();
    m_buttons.clear();
    m_books = books;
    double left = firstLeft;
    for (int i = 0; i < books.size(); ++i) {
        const QString title = books[i]["book_title"].text();
        auto *button = content()->add<ui::Button>({left, labelTop, labelWidth(title), labelHeight}, title,
                                                  ui::font(11), theme::greyText);
        button->setCornerRadius(5);
        button->setBackgroundColor(theme::background);
        button->setTitleColor(theme::white, ui::Button::Selected);
        button->onTap({this, [this, i] { tapped(i); }});
        m_buttons << button;
        // The next label starts 10 points after this one: a first label 80 wide runs from 14 to
        // 94, so the second starts at 104.
        left = button->right() + spacing;
    }
    // With no books the end is 0, and the content is then as wide as the screen.
    const double end = m_buttons.isEmpty() ? 0 : m_buttons.last()->right();
    // The labels reach 2 points below the row's 40; the content takes them whole.
    setContentSize({std::max(end, ui::screenWidth), std::max(height, labelTop + labelHeight)});
}

void BookLabelView::tapped(int index)
{
    const Value &book = m_books[index];
    m_selectBook = book["book_id"].text();
    for (int i = 0; i < m_buttons.size(); ++i) {
        // One pass both marks the new choice and clears the old one, so no earlier index has to be
        // kept.
        m_buttons[i]->setSelected(i == index);
        m_buttons[i]->setBackgroundColor(i == index ? theme::green : theme::background);
    }
    TapBookLabelBlock(book["book_title"].text(), m_selectBook);
}
