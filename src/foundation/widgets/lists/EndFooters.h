// The views that close a table: table->setTableFooterView(endFooter()).
#pragma once

#include "platform/core/Callback.h"
#include "platform/ui/View.h"

namespace ui {
class TableView;
}

// "End" on a short line, on grey or on white.
std::unique_ptr<ui::View> endFooter();
std::unique_ptr<ui::View> whiteEndfooter();
// "暂无内容", for a table without rows.
std::unique_ptr<ui::View> firstNoteHintView();
// "加载失败，轻触重试", for a table whose first page did not come; a tap anywhere on it asks again.
std::unique_ptr<ui::View> failureFooter(Callback<> retry);
// Takes that footer away once an answer has come; a footer of another kind stays.
void removeFailureFooter(ui::TableView *table);
