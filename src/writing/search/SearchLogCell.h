// The recent books of the circle search: up to four covers with their titles in one row.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class SearchLogCell : public ui::View
{
public:
    SearchLogCell();

    // The width of a cover on a screen of this width; a cover is 7/5 as high.
    static double coverWidth(double screenWidth) { return (screenWidth - 28) / 4 - 15; }

    void setBooks(const List &books);
    const List &books() const { return m_books; }

    Callback<const Value &> TapBookBlock;

protected:
    void layoutSubviews() override;

private:
    List m_books;
    QList<ui::ImageView *> m_covers;
    QList<ui::Label *> m_titles;
};
