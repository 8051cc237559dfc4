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
    m_noMoreData = true;
    showStatus("已经全部加载完毕", false);
}

void LoadMoreFooter::detach()
{
    removeFromSuperview();
    addRoom(0, -footerHeight);
}

double LoadMoreFooter::topInContent() const
{
    return list()->contentSize().height();
}

void LoadMoreFooter::trackScroll()
{
    const double offset = list()->contentOffset().y();
    const bool movesToEnd = offset > std::exchange(m_lastOffset, offset) && offset > 0;
    if (movesToEnd && offset + list()->height() > topInContent())
        beginRefreshing();
}
