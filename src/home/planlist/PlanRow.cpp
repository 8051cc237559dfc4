#include "home/planlist/PlanRow.h"

#include "platform/ui/TableView.h"

// The plan lists' own row takes this place once it is in the tree; until then a plain white row keeps
// the list's layout and taps.
ui::View *planRow(ui::TableView &table, const PlanListModel &)
{
    ui::View *row = table.dequeue<ui::View>();
    row->setBackgroundColor(theme::white);
    return row;
}
