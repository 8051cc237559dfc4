// The books that a plan read in past months, month by month: how a "find/bookList" reply's groups read,
// and the views that every list of them shows, the plan page's and the past-books screen's alike.
#pragma once

#include "foundation/records/ReadHistoryModel.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
class TableView;
} // namespace ui
class BookwCell;

struct MonthGroup {
    QString mouth; // The heading, "2024年05月共读".
    QList<ReadHistoryModel> books;
};

namespace pastbooks {

// "yyyy-MM" as "yyyy年MM月共读"; the empty month is the current one. A month in another form gives "共读".
QString monthHeading(const QString &month);
// The groups of a reply's "book", in its order.
QList<MonthGroup> monthGroups(const Value &book);
// A row of a past book, which never shows the term.
BookwCell *showBook(ui::TableView *table, ReadHistoryModel book);

} // namespace pastbooks

// The white heading of a month, with a line along its bottom.
class MonthHeaderView : public ui::View
{
public:
    MonthHeaderView();
    MonthHeaderView *show(const QString &heading);
    ui::Label *label() const { return m_label; }

private:
    ui::Label *m_label;
};

// The row that leads to the plan's book list: its name in green and an arrow.
class BookListLinkCell : public ui::View
{
public:
    BookListLinkCell();
    BookListLinkCell *show(const QString &name);
    ui::Label *label() const { return m_label; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_label;
    ui::View *m_arrow;
};
