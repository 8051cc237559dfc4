/*
 * Lays the book list link and the past months out as table sections. Section 0 is the link and
 * section n shows m_groups[n - 1], so code that reaches a month subtracts 1. The groups and link
 * texts are filled in from outside, and selectRow() opens the chosen page on the screen that holds
 * the table.
 */
#include "home/plans/PastBookTableView.h"

#include "home/plans/BookwCell.h"
#include "navigation/BaseController.h"

namespace {

constexpr double linkHeight = 44;
constexpr double bookHeight = 116;
constexpr double headerHeight = 30;
constexpr double footerHeight = 10;

} // namespace

PastBookTableView::PastBookTableView()
{
    setBackgroundColor(theme::background);
    setSeparator(theme::line, 14, 14);
    setTableFooterView(std::make_unique<ui::View>());
    setSource(
        {.owner = this,
         .sections = [this] { return int(m_groups.size()) + 1; },
         .rows = [this](int section) { return section == 0 ? 1 : int(m_groups[section - 1].books.size()); },
         .height =
             [this](ui::IndexPath at) {
                 // The link row exists even without a name; it and its footer then shrink to zero
                 // height, which keeps the months' section numbers fixed.
                 if (at.section == 0)
                     return m_sdName.isEmpty() ? 0.0 : linkHeight;
                 return bookHeight;
             },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             if (at.section == 0)
                 return dequeue<BookListLinkCell>()->show(m_sdName);
             return pastbooks::showBook(this, m_groups[at.section - 1].books[at.row]);
         },
         .headerHeight = [](int section) { return section == 0 ? 0.0 : headerHeight; },
         .header = [this](int section) -> ui::View * {
             if (section == 0)
                 return nullptr;
             return dequeue<MonthHeaderView>()->show(m_groups[section - 1].mouth);
         },
         .footerHeight =
             [this](int section) { return section == 0 && m_sdName.isEmpty() ? 0.0 : footerHeight; },
         .footer = [](int) { return nullptr; },
         .select = [this](ui::IndexPath at) { selectRow(at); }});
}

void PastBookTableView::selectRow(ui::IndexPath at)
{
    BaseController *screen = screenOf(this);
    if (!screen)
        return;
    if (at.section == 0) {
        // A link without an address ignores the tap, and the return keeps section 0 from being
        // read as month -1.
        if (!m_sdHref.isEmpty())
            screen->push(route::WebPage{.url = m_sdHref});
        return;
    }
    // With two groups, section 2 passes as index 1, while section 3 gives index 2 and is turned
    // away.
    if (at.section - 1 >= m_groups.size() || at.row >= m_groups[at.section - 1].books.size())
        return;
    screen->push(route::BookCollection{.id = m_groups[at.section - 1].books[at.row].pb_id});
}
