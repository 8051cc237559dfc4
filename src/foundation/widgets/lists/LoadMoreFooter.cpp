/*
 * Runs the load-more footer: a scroll towards the end or a tap starts the action, and the spinner
 * marks the request as under way until endRefreshing() or endWithNoMoreData(). trackScroll() sets
 * m_asked once a scroll has started a request, and a new drag or rearmAway() clears it. A tap
 * ignores m_asked.
 */
#include "foundation/widgets/lists/LoadMoreFooter.h"

namespace {

constexpr double footerHeight = 44;

} // namespace

LoadMoreFooter::LoadMoreFooter(ui::ScrollView *list, Callback<> action)
    : RefreshControl(list, std::move(action)), m_lastOffset(list->contentOffset().y())
{
    setHeight(footerHeight);
    endRefreshing();
    addRoom(0, footerHeight);
    onTap({this, &LoadMoreFooter::beginRefreshing});
    list->didScroll.add({this, &LoadMoreFooter::trackScroll});
    list->willBeginDragging.add({this, [this] { m_asked = false; }});
    list->didChangeContentSize.add({this, &LoadMoreFooter::rearmAway});
    list->didEndScrolling.add({this, &LoadMoreFooter::rearmAway});
}

void LoadMoreFooter::beginRefreshing()
{
    if (isRefreshing() || m_noMoreData || isHidden())
        return;
    showStatus("正在加载更多…", true);
    sendAction();
}

void LoadMoreFooter::endRefreshing()
{
    if (!m_noMoreData)
        showStatus("点击或上拉加载更多", false);
}

void LoadMoreFooter::endWithNoMoreData()
{
    // Nothing clears this again, so beginRefreshing() and endRefreshing() do nothing from here on.
    m_noMoreData = true;
    showStatus("已经全部加载完毕", false);
}

void LoadMoreFooter::detach()
{
    removeFromSuperview();
    addRoom(0, -footerHeight);
}

void LoadMoreFooter::succeed(const LoadMoreFooter &former)
{
    m_asked = former.m_asked;
}

double LoadMoreFooter::topInContent() const
{
    return list()->contentSize().height();
}

bool LoadMoreFooter::showsEnd() const
{
    // With content 1000 high in a list of 600, offset 400 does not show the footer yet, but 401
    // does.
    return list()->contentOffset().y() + list()->height() > topInContent();
}

bool LoadMoreFooter::moves() const
{
    return list()->isDragging() || list()->isDecelerating();
}

// A page that comes while the drag goes on lengthens the list under it, and the drag may reach the new
// end too; it asks no more, as it would otherwise for each page, however short or empty.
void LoadMoreFooter::trackScroll()
{
    const double offset = list()->contentOffset().y();
    // The stored offset is replaced on each call, so the next one compares with this position even
    // if nothing is asked now.
    const bool movesToEnd = offset > std::exchange(m_lastOffset, offset) && offset > 0;
    if (!showsEnd()) {
        rearmAway();
        return;
    }
    if (!movesToEnd || m_asked)
        return;
    // beginRefreshing() may refuse, so m_asked is set only if this call started the refresh.
    const bool wasRefreshing = isRefreshing();
    beginRefreshing();
    m_asked = !wasRefreshing && isRefreshing();
}

void LoadMoreFooter::rearmAway()
{
    if (!moves() && !showsEnd())
        m_asked = false;
}
