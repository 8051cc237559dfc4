// The lists under the lesson detail page: the hot comments a page at a time, the newest paged as the
// table scrolls to them, and the notes about the pack's book; each is shown in the comment table as it
// comes.
#pragma once

#include "circle/comments/CommentList.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/lists/Pager.h"

class BaseController;
class CommentTableView;

class DetailComments : public Owner
{
public:
    // `page` shows the messages; the lists are the table's from now on.
    DetailComments(BaseController &page, CommentTableView &table, const QString &packId);

    // The next page of the hot comments.
    void loadHot();
    // The notes about the pack's book, if it names one.
    void loadAboutNotes(const BookBagModel &pack);
    // The newest are first asked for when the comments come into view.
    void askNewestOnce();
    // Asks again for the comments after the newest failed to come.
    void retry();

    int hotPage() const { return m_currentPage; }
    const Pager &newestPager() const { return m_newestPager; }
    const std::shared_ptr<CommentList> &hotComments() const { return m_hot; }
    const std::shared_ptr<CommentList> &newestComments() const { return m_newest; }
    const List &aboutNotes() const { return m_aboutNotes; }

private:
    void loadNewest();

    BaseController &m_page;
    CommentTableView &m_table;
    QString m_packId;
    int m_currentPage = 1;
    std::shared_ptr<CommentList> m_hot = std::make_shared<CommentList>();
    std::shared_ptr<CommentList> m_newest = std::make_shared<CommentList>();
    Pager m_newestPager;
    List m_aboutNotes;
    bool m_askedNewest = false;
};
