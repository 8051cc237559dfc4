#include "foundation/widgets/lists/Pager.h"

#include "foundation/widgets/lists/EndFooters.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/ui/GridView.h"
#include "platform/ui/TableView.h"

using EndMark = PagerRules::EndMark;

void Pager::attach(ui::ScrollView *list, const PagerRules &rules, Callback<> loadPage)
{
    // Its replies are for the list's screen: none is told once the list has left the screen.
    dropCallbacks();
    list->holdOwner(*this);
    m_list = list;
    m_rules = rules;
    m_loadPage = std::move(loadPage);
    if (rules.pullsToRefresh)
        addRefreshHeader(list, {&m_controls, [this] { refresh(); }});
}

void Pager::refresh()
{
    dropCallbacks();
    footerEndRefresh(m_list);
    request(1);
}

void Pager::loadMore()
{
    if (m_hasMore && !m_loading)
        request(m_loadedPages + 1);
}

void Pager::accept(qsizetype count, const QString &lastId)
{
    const bool isLastPage = count < m_rules.fullPage;
    const bool isEmpty = isFirstPage() && count == 0;
    m_hasMore = isFirstPage() ? count >= m_rules.firstPageMinimum.value_or(m_rules.fullPage)
                              : !isLastPage || m_rules.keepsLoadMore;
    m_loadedPages = m_requestedPage;
    if (count > 0 || isFirstPage())
        m_lastId = lastId;

    // Still loading meanwhile: a list that moves as it changes must not ask for a page.
    reloadList(isFirstPage());
    showEnd(isEmpty, isLastPage);
    showLoadMore(isEmpty, isLastPage);
    headerEndRefresh(m_list);
    m_loading = false;
}

void Pager::fail()
{
    m_loading = false;
    headerEndRefresh(m_list);
    footerEndRefresh(m_list);
    auto *table = dynamic_cast<ui::TableView *>(m_list);
    if (m_rules.showsFailure && table && isFirstPage() && !hasLoaded())
        showFailureFooter(table, {&m_controls, [this] { refresh(); }});
}

void Pager::stop()
{
    dropCallbacks();
    fail();
    m_hasMore = false;
    removeFooterRefreshView(m_list);
}

void Pager::resume()
{
    m_hasMore = true;
    addLoadMoreFooter(m_list, {&m_controls, [this] { loadMore(); }});
}

void Pager::request(int page)
{
    m_requestedPage = page;
    m_loading = true;
    m_loadPage();
}

// A later page only adds rows at the end, so a table asks about those alone and keeps the rest.
void Pager::reloadList(bool whole)
{
    if (auto *table = dynamic_cast<ui::TableView *>(m_list))
        whole ? table->reloadData() : table->appendRows();
    else if (auto *grid = dynamic_cast<ui::GridView *>(m_list))
        grid->reloadData();
}

// An empty list with a picture says so by the picture alone, without the footer's "no more" under it.
void Pager::showLoadMore(bool isEmpty, bool isLastPage)
{
    const bool showsPicture = isEmpty && !m_rules.emptyImage.isEmpty();
    const bool saysNoMore = isLastPage && m_rules.endMark == EndMark::NoMoreData && !showsPicture;
    if (!m_hasMore && !saysNoMore) {
        removeFooterRefreshView(m_list);
        return;
    }
    addLoadMoreFooter(m_list, {&m_controls, [this] { loadMore(); }});
    if (!m_hasMore)
        endRefreshingWithNoMoreData(m_list);
}

void Pager::showEnd(bool isEmpty, bool isLastPage)
{
    if (isEmpty && !m_rules.emptyImage.isEmpty())
        showNullImageView(m_list, m_rules.emptyImage, m_rules.headHeight);
    else if (!m_rules.emptyImage.isEmpty())
        hiddenNullImageView(m_list);

    auto *table = dynamic_cast<ui::TableView *>(m_list);
    const bool marksEnd = m_rules.endMark == EndMark::Footer || m_rules.endMark == EndMark::WhiteFooter;
    if (!table || !(marksEnd || m_rules.emptyHint || m_rules.showsFailure))
        return;
    if (isEmpty && m_rules.emptyHint)
        table->setTableFooterView(firstNoteHintView());
    else if (!isEmpty && isLastPage && marksEnd)
        table->setTableFooterView(m_rules.endMark == EndMark::Footer ? endFooter() : whiteEndfooter());
    else
        table->removeTableFooterView();
}
