// The row of one plan in the plan list, dequeued from the table and filled with the plan.
#pragma once

#include "foundation/records/PlanListModel.h"

namespace ui {
class TableView;
class View;
} // namespace ui

ui::View *planRow(ui::TableView &table, const PlanListModel &plan);
