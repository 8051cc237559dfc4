// The covers of one month's books in the book picker, four to a row, each with its title under it.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

struct BookCoverSize {
    double width = 0;
    double height = 0;

    // The picker's covers: four to a row on the screen's width, 70 by 92 in shape.
    static BookCoverSize forScreen(double screenWidth);
};

class SelectBookCellView : public ui::View
{
public:
    static constexpr int perRow = 4;
    static constexpr int maximumShown = 2 * perRow;

    explicit SelectBookCellView(BookCoverSize size);

    void setDataSource(const List &books);
    void reloadAllData();
    int shownCount() const { return int(m_covers.size()); }
    // Told with the dictionary of the book tapped.
    Callback<const Value &> didSelectedBookBlock;

protected:
    void layoutSubviews() override;

private:
    BookCoverSize m_size;
    List m_books;
    QList<ui::View *> m_covers;
};
