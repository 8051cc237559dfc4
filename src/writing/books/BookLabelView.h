// A row of books as rounded labels that scrolls sideways; a tap chooses one.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ScrollView.h"

namespace ui {
class Button;
}

class BookLabelView : public ui::ScrollView
{
public:
    static constexpr double height = 40;

    BookLabelView();

    // Dictionaries with "book_title" and "book_id"; every one shows.
    void setBooks(const List &books);
    const QString &selectBook() const { return m_selectBook; }
    const QList<ui::Button *> &buttons() const { return m_buttons; }
    // Told with the book's title and id.
    Callback<const QString &, const QString &> TapBookLabelBlock;

    // A label's width for its title: the title measured at 12 points, and 30.
    static double labelWidth(const QString &title);

private:
    void tapped(int index);

    List m_books;
    QString m_selectBook;
    QList<ui::Button *> m_buttons;
};
