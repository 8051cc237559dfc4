/*
 * Fetches the comments and notes of one pack and fills lists that the table shares, so a reply is
 * shown by changing the list in place and reloading the table. The hot comments count their pages
 * in m_currentPage, while the newest leave paging to m_newestPager, which calls loadNewest for
 * each page it wants. A failed request for the newest turns on the table's "show more", and retry
 * turns it off and starts again.
 */
#include "packs/detail/DetailComments.h"

#include "circle/comments/CommentTableView.h"
#include "foundation/widgets/Messages.h"
#include "navigation/BaseController.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr int newestPage = 10;

} // namespace

DetailComments::DetailComments(BaseController &page, CommentTableView &table, const QString &packId)
    : m_page(page), m_table(table), m_packId(packId)
{
    m_table.setComments(m_hot);
    m_table.setOtherComments(m_newest);
    m_newestPager.attach(&m_table, {.fullPage = newestPage}, {this, [this] { loadNewest(); }});
}

void DetailComments::loadHot()
{
    NetWorkTools::postRequest("pack/comment", {{"id", m_packId}, {"type", "hot"}, {"page", m_currentPage}},
                              {this,
                               [this](const Value &reply) {
                                   // The page number moves on only after a reply with data, so a
                                   // failed request is repeated for the same page.
                                   m_hot->append(record::sharedList<CommentModel>(reply["data"]));
                                   if (!reply["data"].isNull()) {
                                       ++m_currentPage;
                                       m_table.reloadData();
                                   } else if (m_currentPage >= 2) {
                                       // Past the first page, missing data means that the list has
                                       // ended; on page 1 nothing is said.
                                       hud::show("暂无更多评论", &m_page);
                                   }
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   if (failure.isTransport())
                                       hud::show("获取数据失败", &m_page);
                               }});
}

void DetailComments::loadNewest()
{
    NetWorkTools::postRequest(
        "pack/comment", {{"id", m_packId}, {"type", "new"}, {"page", m_newestPager.page()}},
        {&m_newestPager,
         [this](const Value &reply) {
             m_newestPager.accept(*m_newest, record::sharedList<CommentModel>(reply["data"]));
         }},
        {&m_newestPager, [this](const RequestFailure &failure) {
             // The pager is told of every failure, but the message and the way to retry come only
             // when the transport failed.
             m_newestPager.fail();
             if (!failure.isTransport())
                 return;
             hud::show("获取数据失败", &m_page);
             m_table.setShowMore(true);
             m_table.reloadData();
         }});
}

void DetailComments::askNewestOnce()
{
    // A scroll through the comments calls this at each step; only the first call gets to the
    // pager.
    if (!std::exchange(m_askedNewest, true))
        m_newestPager.refresh();
}

void DetailComments::retry()
{
    m_table.setShowMore(false);
    // The hot comments start over from page 1, so the old ones must go first or they would be
    // listed twice.
    m_hot->clear();
    m_currentPage = 1;
    m_table.reloadData();
    loadHot();
    // The page that failed is asked for again.
    if (!m_newestPager.hasLoaded())
        m_newestPager.refresh();
    else
        m_newestPager.loadMore();
}

void DetailComments::loadAboutNotes(const BookBagModel &pack)
{
    // A book id of "0" counts as no book, just like an empty one.
    if (pack.book_id == "0" || pack.book_id.isEmpty())
        return;
    NetWorkTools::postRequest("note/about", {{"book_id", pack.book_id}}, {this, [this](const Value &reply) {
                                                                              m_aboutNotes =
                                                                                  reply["data"].list();
                                                                              m_table.reloadData();
                                                                          }});
}
