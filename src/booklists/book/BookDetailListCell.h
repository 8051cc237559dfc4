// A row of a book's page that shows one list holding the book, with a button that collects the list.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class BookDetailListCell : public ui::View
{
public:
    BookDetailListCell();

    // Ignores a null dictionary.
    BookDetailListCell *setListInfo(const Value &listInfo);
    const Value &listInfo() const { return m_listInfo; }
    void setAddBtnSelect(bool selected);

    // Told the list's id when an unselected add button is tapped, which then shows selected.
    Callback<const QString &> ClickAddButtonBlock;

    ui::Button *addButton() const { return m_add; }

private:
    Value m_listInfo;
    ui::Label *m_name;
    ui::Label *m_count;
    ui::Button *m_add;
};
