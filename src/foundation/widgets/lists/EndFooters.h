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
// Ends a table whose first page did not come with "加载失败，轻触重试"; a tap anywhere on it runs
// `retry`. The footer stays while the retry is asked: it is the view being tapped. No table, no footer.
void showFailureFooter(ui::TableView *table, Callback<> retry);
// Takes that footer away once an answer has come; a footer of another kind stays.
void removeFailureFooter(ui::TableView *table);
