// A list that may lie under the tabs of a page, somewhere inside that page's RecognizeSimultaneousTableView.
// Outside such a page it behaves as a plain table, so the lists that pages embed can derive from it.
#pragma once

#include "platform/core/NotificationCenter.h"
#include "platform/ui/TableView.h"

class RecognizeSimultaneousTableView;

// It returns to its top when the page's header comes back, and posts HandleToolView when the reader
// turns round, so that the page's tool bar hides on the way down and shows on the way up.
class BaseInternalTableView : public ui::TableView
{
public:
    BaseInternalTableView();

    // The page's header has been scrolled away.
    bool canScroll() const;
    bool isToolBarHidden() const { return m_toolBarHidden; }

private:
    RecognizeSimultaneousTableView *page() const;
    void observeOwnPage(const QString &name, Callback<const Notification &> observer);
    void trackDirection();

    bool m_toolBarHidden = false;
    double m_directionMark = 0;
};
