// The footer below a list that asks for the next page when it is scrolled into view or tapped.
#pragma once

#include "foundation/widgets/lists/RefreshControl.h"

class LoadMoreFooter : public RefreshControl
{
public:
    LoadMoreFooter(ui::ScrollView *list, Callback<> action);

    void beginRefreshing();
    void endRefreshing();
    // It asks for nothing from now on.
    void endWithNoMoreData();
    // Gives the list its room back and goes.
    void detach();

protected:
    double topInContent() const override;

private:
    void trackScroll();

    bool m_noMoreData = false;
    double m_lastOffset;
};
