/*
 * Turns the month groups of a reply into headings and book records, and supplies the reusable
 * views that show them. monthGroups() prepares the heading texts through monthHeading(), so a
 * table only hands finished values to the views.
 */
#include "home/plans/PastBookSections.h"

#include "foundation/dates/DateTexts.h"
#include "home/plans/BookwCell.h"
#include "platform/core/Clock.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace pastbooks {

QString monthHeading(const QString &month)
{
    const QString shown = month.isEmpty() ? Clock::now().toString("yyyy-MM") : month;
    return convertTimeToYYMM(shown) + "共读";
}

QList<MonthGroup> monthGroups(const Value &book)
{
    QList<MonthGroup> groups;
    for (const Value &group : book.list()) {
        MonthGroup month{.mouth = monthHeading(group["mouth"].text())};
        for (const Value &each : group["data"].list())
            month.books.append(ReadHistoryModel::from(each));
        // A month without books is kept, so its heading still appears with no rows under it.
        groups.append(month);
    }
    return groups;
}

BookwCell *showBook(ui::TableView *table, ReadHistoryModel book)
{
    // The record is a copy, so the caller's book keeps its qi. With the period empty, BookwCell
    // gives that width to the title.
    book.qi.clear();
    return table->dequeue<BookwCell>()->setModel(book);
}

} // namespace pastbooks

MonthHeaderView::MonthHeaderView() : ui::View(theme::white)
{
    setFrame({0, 0, ui::screenWidth, 30});
    m_label = add<ui::Label>({14, 5, 200, 20}, QString(), ui::font(13), theme::lightText);
    insertBottomLine(0, theme::line);
}

MonthHeaderView *MonthHeaderView::show(const QString &heading)
{
    m_label->setText(heading);
    return this;
}

BookListLinkCell::BookListLinkCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_label = add<ui::Label>({14, 0, W - 60, 44}, QString(), ui::font(15), ui::rgb(0x17C052));
    m_arrow = add<ui::ImageView>({W - 14 - 8, 15, 8, 14}, "common_arrow");
    setFrame({0, 0, W, 44});
}

BookListLinkCell *BookListLinkCell::show(const QString &name)
{
    m_label->setText(name);
    // Without a name there is nothing to follow, so the arrow goes too.
    m_arrow->setHidden(name.isEmpty());
    return this;
}

void BookListLinkCell::layoutSubviews()
{
    m_label->setFrame({14, 0, width() - 60, height()});
    // Keeps the arrow centred: a height of 44 puts it at (44 - 14) / 2 = 15.
    m_arrow->setFrame({width() - 14 - 8, (height() - 14) / 2, 8, 14});
}
