/*
 * Fits the circle's comments table to a book pack: the pack stands in as the thing commented on,
 * and the page supplies both lists and the loading. The two block setters store a callback and
 * then set the table's delegate afresh.
 */
#include "packs/tabs/PackComTableView.h"

PackComTableView::PackComTableView() : CommentTableView("bp")
{
    setShowsHeading(false);
}

void PackComTableView::setBagModel(const BookBagModel &pack)
{
    // The table gets a copy of its own, so the caller's pack needn't outlive the call.
    CommentTableView::setBagModel(std::make_shared<BookBagModel>(pack));
    // What is commented on is the pack: its id tells its comments from other packs'.
    auto commented = std::make_shared<QuestionModel>();
    commented->forum_id = pack.bookBag_id;
    commented->comment_count = pack.comment_count;
    setQuestMod(commented);
}

void PackComTableView::setLists(std::shared_ptr<CommentList> hot, std::shared_ptr<CommentList> newest)
{
    setComments(std::move(hot));
    setOtherComments(std::move(newest));
}

void PackComTableView::setLoadMoreHotCommentsBlock(Callback<> block)
{
    m_loadMoreHot = std::move(block);
    // The delegate carries both handlers at once, so either setter sets the pair. They call the
    // stored members, not copies of them.
    updateDelegate();
}

void PackComTableView::setLoadNewestBlock(Callback<> block)
{
    m_loadNewest = std::move(block);
    updateDelegate();
}

void PackComTableView::updateDelegate()
{
    setDelegate({.loadMoreHot = {this, [this] { m_loadMoreHot(); }}, .loadNewest = {this, [this] {
                                                                                        // The row is taken away and the table redrawn before
                                                                                        // the load begins, so that nothing the load shows is
                                                                                        // undone by them.
                                                                                        setShowMore(false);
                                                                                        reloadData();
                                                                                        m_loadNewest();
                                                                                    }}});
}
