/*
 * Tracks whether the table is scrolled to its end, and posts a notification scoped to this table
 * when that changes. While it is stuck, a change of content size scrolls it to the new end.
 */
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"

#include "foundation/Notifications.h"

RecognizeSimultaneousTableView::RecognizeSimultaneousTableView()
{
    setScrollsBeforeInnerLists(true);
    setShowsScrollIndicator(false);
    didScroll.add({this, &RecognizeSimultaneousTableView::trackScroll});
    // A header that grows out of sight must not pull the list away from under the reader.
    didChangeContentSize.add({this, [this] {
                                  if (m_stuck)
                                      scrollToTabs(false);
                              }});
}

void RecognizeSimultaneousTableView::scrollToTabs(bool animated)
{
    setContentOffset({0, maxContentOffset().y()}, animated);
}

void RecognizeSimultaneousTableView::observe(const QString &name, Callback<> observer)
{
    NotificationCenter::observe(name, {this, [this, observer](const Notification &notification) {
                                           // Observers are registered by name alone, so the scope
                                           // check drops what another page's table has posted.
                                           if (notification.scope == this)
                                               observer();
                                       }});
}

void RecognizeSimultaneousTableView::announceToolBar(bool shown)
{
    NotificationCenter::post(notice::ShowBottomNotification,
                             {.userInfo = Dict{{"show", shown}}, .scope = this});
}

void RecognizeSimultaneousTableView::trackScroll()
{
    const double end = maxContentOffset().y();
    // An offset less than a hairline short of the end counts as stuck; a table with nothing to
    // scroll never does.
    const bool stuck = end > 0 && contentOffset().y() > end - ui::hairline;
    // m_stuck already has its new value when the observers run, and scrolling on within the same
    // state posts nothing.
    if (std::exchange(m_stuck, stuck) != stuck)
        NotificationCenter::post(stuck ? notice::kScorllToTopNotification : notice::kScrollOutTopNotification,
                                 {.scope = this});
}
