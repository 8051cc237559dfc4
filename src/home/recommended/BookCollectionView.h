// The grid of recommended books under the categories' header; a book opens its web page.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/GridView.h"

class BookCollHeaderView;

class BookCollectionView : public ui::GridView
{
public:
    static ui::GridLayout itemLayout();

    explicit BookCollectionView(bool showHeader = true);

    List &books() { return m_books; }
    const List &bookArr() const { return m_books; }
    void setBookArr(const List &books);
    const List &category() const { return m_categories; }
    void setCategory(const List &categories);

    BookCollHeaderView *header() const { return m_header; }

    void openBook(int index);

private:
    List m_books;
    List m_categories;
    BookCollHeaderView *m_header = nullptr;
};
