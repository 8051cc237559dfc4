// The footer below a list that asks for the next page when it is scrolled into view or tapped. A drag
// that reaches the end, with its glide, asks once; the next request waits for the next drag, or for the
// list to leave its end and come back to it.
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
    // Takes the place of the list's former footer: a drag that has had its page from that one gets none
    // from this one.
    void succeed(const LoadMoreFooter &former);

protected:
    double topInContent() const override;

private:
    bool showsEnd() const;
    bool moves() const;
    void trackScroll();
    // The list has moved or changed while not dragged: once its end is out of view, it may ask again.
    void rearmAway();

    bool m_noMoreData = false;
    // The drag under way, or the list's last arrival at its end, has asked for its page.
    bool m_asked = false;
    double m_lastOffset;
};
