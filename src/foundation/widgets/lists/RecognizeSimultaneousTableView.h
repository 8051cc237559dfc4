// The outer table of a page that has a header above tabs, and BaseInternalTableViews under the tabs.
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"

// The tabs stick where this table's content ends, so the tabs and the lists together must be exactly as
// high as the table. One drag scrolls the header away and goes on in the inner list, and back.
// The table posts kScorllToTopNotification when the tabs stick and kScrollOutTopNotification when they
// come loose. These, and the two about the tool bar, concern one page and have its table as their scope.
class RecognizeSimultaneousTableView : public ui::TableView
{
public:
    RecognizeSimultaneousTableView();

    bool isStuck() const { return m_stuck; }
    void scrollToTabs(bool animated);

    // Observes one of those notifications for this page only. With HandleToolView, an inner list asks
    // the page to toggle its tool bar.
    void observe(const QString &name, Callback<> observer);
    // After a switch between the lists: tells all of them whether the tool bar shows.
    void announceToolBar(bool shown);

private:
    void trackScroll();

    bool m_stuck = false;
};
