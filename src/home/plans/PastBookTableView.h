// The plan page's list of past books: a row that leads to the plan's book list, then the books of each
// month under the month's heading. A book opens its pack collection.
#pragma once

#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "home/plans/PastBookSections.h"

class PastBookTableView : public BaseInternalTableView
{
public:
    PastBookTableView();

    void setSd_name(const QString &name) { m_sdName = name; }
    void setSd_href(const QString &href) { m_sdHref = href; }
    QString sd_name() const { return m_sdName; }
    QString sd_href() const { return m_sdHref; }
    const QList<MonthGroup> &bookArray() const { return m_groups; }
    // Shared with the page, which stores each page of months in it.
    QList<MonthGroup> &groups() { return m_groups; }

    void selectRow(ui::IndexPath at);

private:
    QString m_sdName;
    QString m_sdHref;
    QList<MonthGroup> m_groups;
};
