// The discussion tab of a pack's page: the circle's comments table, with the hot comments, six at first,
// above the newest, as the page loads them.
#pragma once

#include "circle/comments/CommentTableView.h"
#include "foundation/records/BookBagModel.h"

// Its rows open a comment's page and like a comment; what is done there, or by a composer, reaches only
// the rows of the comment it names, in both lists.
class PackComTableView : public CommentTableView
{
public:
    PackComTableView();

    // A pack read on trial opens no comment and takes no likes. A comment posted on the pack joins the
    // newest ones, once they have come.
    void setBagModel(const BookBagModel &pack);
    // The page's own lists: what the table adds or removes, it changes there. Without the newest list
    // there is one section.
    void setLists(std::shared_ptr<CommentList> hot, std::shared_ptr<CommentList> newest);

    // The hot comments all show, and "查看更多热门评论" is tapped again: the page loads their next page.
    void setLoadMoreHotCommentsBlock(Callback<> block);
    // The newest comments failed to load and "点击查看最新评论" is tapped.
    void setLoadNewestBlock(Callback<> block);

private:
    void updateDelegate();

    Callback<> m_loadMoreHot;
    Callback<> m_loadNewest;
};
