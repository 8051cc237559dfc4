// The categories above the recommended books, two buttons a line, each framed in its own colour; a pick
// asks the screen for that category's books.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}

class BookCollHeaderView : public ui::View
{
public:
    // Its height for this many categories.
    static double heightFor(int categories);
    // "#RRGGBB" and the like: the text after its first character read as six hexadecimal digits, or clear.
    static QColor categoryColor(const QString &color);
    // Six hexadecimal digits, after blanks, a "#" and a "0X"; anything else is clear.
    static QColor colorWithHexString(const QString &text, double alpha = 1);

    BookCollHeaderView();

    // The same list again changes nothing.
    void setCategory(const List &categories);
    const List &category() const { return m_categories; }
    const QList<ui::Button *> &buttons() const { return m_buttons; }

    void topBtnAction(ui::Button *button);

private:
    ui::Button *createBtnWithTitle(const QString &title, const QColor &color);

    List m_categories;
    QList<ui::Button *> m_buttons;
    ui::Button *m_selected = nullptr;
};
