// Gives a list pull-to-refresh, a load-more footer or a picture for when it is empty.
#pragma once

#include "platform/core/Callback.h"

#include <QString>

namespace ui {
class Label;
class ScrollView;
} // namespace ui

// A list has at most one of each: adding another replaces it. The other functions do nothing without one.
// A list that loads page by page is better served by a Pager, which calls these.

void addRefreshHeader(ui::ScrollView *list, Callback<> action);
// Shows the header refreshing, and runs its action.
void headerBeginRefresh(ui::ScrollView *list);
void headerEndRefresh(ui::ScrollView *list);
void removeHeaderRefreshView(ui::ScrollView *list);

void addLoadMoreFooter(ui::ScrollView *list, Callback<> action);
void footerBeginRefresh(ui::ScrollView *list);
void footerEndRefresh(ui::ScrollView *list);
// The footer says that all is loaded, and runs its action no more.
void endRefreshingWithNoMoreData(ui::ScrollView *list);
void removeFooterRefreshView(ui::ScrollView *list);

// `headHeight` is the height of what the list shows above its rows.
void showNullImageView(ui::ScrollView *list, const QString &imageName, double headHeight = 0);
void hiddenNullImageView(ui::ScrollView *list);
// A line of text in the list's place, `top` points down its content, which shows even where the content
// has no rows and lies over those it has. Gives the text's label.
ui::Label *showNullHintView(ui::ScrollView *list, const QString &text, double top);
void hiddenNullHintView(ui::ScrollView *list);
