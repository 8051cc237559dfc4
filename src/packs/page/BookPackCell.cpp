/*
 * Lays three lists side by side in a paging scroll view and decides for each tab whether its rows,
 * an empty state or a failure text is seen. Data comes in through the setters, which hand it to
 * the tabs and refresh the empty states. Requests go out through loadMoreDataForType and
 * retryFirstLoad, since the cell loads nothing itself; a failed request comes back through
 * loadFailed or lessonFailed.
 */
#include "packs/page/BookPackCell.h"

#include "foundation/widgets/lists/BaseInternalTableView.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "foundation/widgets/lists/Refresh.h"
#include "packs/tabs/PackComTableView.h"
#include "packs/tabs/PackContentTableView.h"
#include "packs/tabs/PackNoteTableView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

const char *const emptyTexts[] = {"", "目前还没有人参与讨论", "目前还没有人发表笔记"};
const char *const failureText = "加载失败，轻触重试";

// Below the last row: a footer that loads the next page, or "End".
void showListEnd(BaseInternalTableView *list, bool mayHaveMore, Callback<> loadMore)
{
    // A list ends in either the load-more footer or the End view, so each branch takes down the
    // other's before putting up its own.
    if (mayHaveMore) {
        list->removeTableFooterView();
        addLoadMoreFooter(list, std::move(loadMore));
        footerEndRefresh(list);
    } else {
        removeFooterRefreshView(list);
        list->setTableFooterView(whiteEndfooter());
    }
}

} // namespace

BookPackCell::BookPackCell(double height) : ui::View(theme::background)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, height});
    m_pager = add<ui::ScrollView>({0, 0, W, height});
    m_pager->setContentSize({3 * W, height});
    m_pager->setPagingEnabled(true);
    m_pager->setBounces(false);
    m_pager->setShowsScrollIndicator(false);
    m_pager->didScroll.add({this, [this] { contentDidScroll(m_pager->contentOffset().x()); }});
    m_pager->didEndScrolling.add({this, [this] {
                                      // Scrolling that stops under a finger still dragging is not
                                      // reported, as the reader may yet turn to another page.
                                      if (!m_pager->isDragging())
                                          contentDidEndScroll(m_pager->contentOffset().x());
                                  }});
    auto lesson = std::make_unique<PackContentTableView>();
    // The typed pointer is taken now because the unique_ptr is emptied by the move below and
    // m_pages knows only the base type.
    m_lesson = lesson.get();
    auto comments = std::make_unique<PackComTableView>();
    comments->setLoadMoreHotCommentsBlock({this, [this] { loadMoreDataForType(More::HotComments); }});
    comments->setLoadNewestBlock({this, [this] { loadMoreDataForType(More::NewComments); }});
    auto notes = std::make_unique<PackNoteTableView>();
    std::unique_ptr<BaseInternalTableView> pages[] = {std::move(lesson), std::move(comments),
                                                      std::move(notes)};
    for (int i = 0; i < 3; ++i) {
        pages[i]->setFrame({i * W, 0, W, height});
        // The pager's content takes ownership; m_pages keeps plain pointers. The order fixes the
        // indexes, and the casts in commentsTab and notesTab rely on it.
        m_pages[i] = m_pager->content()->add(std::move(pages[i]));
        // The lesson's tab shows its own state while the pack loads.
        if (i > 0)
            addEmptyState(i, emptyTexts[i]);
    }
    // The tabs change their lists themselves, after a comment or a deletion somewhere.
    for (int i : {1, 2})
        m_pages[i]->didChangeContentSize.add({this, [this] { showEmptyStates(); }});
    // Both comment lists are still null here, so the comments tab starts out under its empty
    // state.
    showEmptyStates();
}

PackComTableView *BookPackCell::commentsTab() const
{
    return static_cast<PackComTableView *>(m_pages[1]);
}

PackNoteTableView *BookPackCell::notesTab() const
{
    return static_cast<PackNoteTableView *>(m_pages[2]);
}

const PackNotes &BookPackCell::notes() const
{
    return notesTab()->notes();
}

void BookPackCell::addEmptyState(int index, const QString &text)
{
    const double W = ui::screenWidth;
    auto *empty = m_pager->content()->add<ui::View>({index * W, 0, W, height()}, theme::white);
    empty->setObjectName(QString("book_pack_null_%1").arg(index));
    auto *picture =
        empty->add<ui::ImageView>({(W - 90) / 2, 82, 90, 90}, QString("book_pack_null_%1").arg(index));
    auto *label = empty->add<ui::Label>({(W - 150) / 2, picture->bottom() + 15, 150, 15}, text, ui::font(14),
                                        theme::lightText);
    label->setAlignment(Qt::AlignCenter);
    m_empty[index] = empty;
    m_emptyLabel[index] = label;
    // A tap counts only after a failure. The mark is cleared before the retry, so a second tap
    // does not ask twice, and a retry that fails at once can set it again without having it wiped
    // here.
    empty->onTap({this, [this, index](QPointF) {
                      if (!m_failed[index])
                          return;
                      m_failed[index] = false;
                      showEmptyStates();
                      retryFirstLoad(index);
                  }});
}

// An empty state lies over a tab while it has nothing to show, saying why: nothing yet, or a failure. The
// lesson's tab has one only once its pack has failed to come.
void BookPackCell::showEmptyStates()
{
    const bool hasComments = (m_hot && !m_hot->isEmpty()) || (m_newest && !m_newest->isEmpty());
    const bool shows[] = {m_failed[0], !hasComments, notesTab()->notes().isEmpty()};
    for (int i : {0, 1, 2}) {
        // The lesson's tab has no empty state until lessonFailed makes one.
        if (!m_empty[i])
            continue;
        m_empty[i]->setHidden(!shows[i]);
        // Rows in a tab clear its failure mark. If the last comment is deleted later, the tab then
        // says that there are none yet, not that loading failed.
        if (!shows[i])
            m_failed[i] = false;
        m_emptyLabel[i]->setText(m_failed[i] ? failureText : emptyTexts[i]);
    }
}

void BookPackCell::lessonFailed()
{
    if (!m_empty[0])
        addEmptyState(0, failureText);
    m_failed[0] = true;
    showEmptyStates();
}

void BookPackCell::setBagModel(const BookBagModel &pack)
{
    m_pack = pack;
    m_failed[0] = false;
    showEmptyStates();
    // The tab gets the stored response, so setResponse has to be called before this method.
    m_lesson->setData(m_response);
    m_lesson->setBagModel(pack);
    commentsTab()->setBagModel(pack);
    notesTab()->setIsTryRead(pack.tryRead);
}

void BookPackCell::setNoteArr(const PackNotes &notes, bool atEnd)
{
    PackNoteTableView *tab = notesTab();
    tab->setDatas(notes);
    // A selected row beyond the new list falls back to the first: with 10 notes, row 9 stays and
    // row 10 becomes 0.
    if (tab->selectRow() >= notes.size())
        tab->setSelectRow(0);
    // Nine notes end the list, while 10 or 23 keep the load-more footer until a page comes back
    // empty and atEnd is passed.
    showListEnd(tab, !atEnd && notesMayHaveMore(notes.size()),
                {this, [this] { loadMoreDataForType(More::Notes); }});
    tab->reloadData();
    showEmptyStates();
}

void BookPackCell::setHotComArr(std::shared_ptr<CommentList> comments)
{
    m_hot = std::move(comments);
    // setLists takes both lists at once, so the newest go along unchanged, null if they have not
    // come.
    commentsTab()->setLists(m_hot, m_newest);
    commentsTab()->reloadData();
    showEmptyStates();
}

void BookPackCell::setRecComArr(std::shared_ptr<CommentList> comments, bool atEnd)
{
    m_newest = std::move(comments);
    PackComTableView *tab = commentsTab();
    tab->setLists(m_hot, m_newest);
    // Withdraws the offer that loadFailed makes in the table while there are no newest comments.
    tab->setShowMore(false);
    // Only full tens may have more: 20 comments get the load-more footer, 23 get End. Zero counts
    // as a full ten too, so an empty list needs atEnd to show End. A null list gets neither.
    if (m_newest)
        showListEnd(tab, !atEnd && newestMayHaveMore(m_newest->size()),
                    {this, [this] { loadMoreDataForType(More::NewComments); }});
    else
        removeFooterRefreshView(tab);
    tab->reloadData();
    showEmptyStates();
}

void BookPackCell::loadFailed(More type)
{
    // Hot and newest comments share tab 1, and so one failure mark.
    const int index = type == More::Notes ? 2 : 1;
    footerEndRefresh(m_pages[index]);
    // Without any newest comment in view, the table's own footer offers them again.
    if (type == More::NewComments && !m_newest) {
        commentsTab()->setShowMore(true);
        commentsTab()->reloadData();
    }
    // The mark lasts only if the tab is empty; with rows present, showEmptyStates clears it at
    // once and the rows stay in view.
    m_failed[index] = true;
    showEmptyStates();
}

void BookPackCell::scrollToIndex(int index)
{
    m_pager->setContentOffset({index * ui::screenWidth, 0}, true);
}
