/*
 * Runs a page made of a record on top and a paged list of comments below, with the paths, keys and
 * modes taken from its Kind. Loading starts two independent requests: the record's answer builds
 * the head and the bar and reveals the table, while the comments' answer fills a list that the
 * table shares. Subclasses supply the parameters, the parsed record and the head through virtual
 * methods, and showRecord calls these in a fixed order. A refresh notification starts both
 * requests again.
 */
#include "circle/detail/ThreadPage.h"

#include "circle/comments/CommentTableView.h"
#include "circle/detail/DetailContentView.h"
#include "circle/pictures/ShowImgView.h"
#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Hud.h"
#include "platform/ui/NavigationController.h"
#include "services/network/NetWorkTools.h"

ThreadPage::ThreadPage(Kind kind, QString id, bool scrollsToComments)
    : m_kind(std::move(kind)), m_id(std::move(id)), m_scrollsToComments(scrollsToComments)
{}

void ThreadPage::viewDidLoad()
{
    setTitle(m_kind.title);
    setBackgroundColor(theme::background);
    initRightNavigationBarWithImage("session_dian");
    auto table = std::make_unique<CommentTableView>(m_kind.tableType);
    // The 49 left free at the bottom is the height of the bar that showRecord adds.
    table->setFrame({0, 0, width(), height() - 49});
    m_table = add(std::move(table));
    // The table and the pager work on the same list, so after a page is accepted a reload is
    // enough to show it.
    m_table->setOtherComments(m_comments);
    // Hidden until the record has come, so comments that arrive first do not show without their
    // head.
    m_table->setHidden(true);
    // Attached before the first load, since loadNewComment goes through the pager to fetch the
    // comments.
    m_pager.attach(m_table, {.fullPage = 10}, {this, [this] { loadComments(); }});
    loadNewComment();
    NotificationCenter::observe(notice::RefreshNoteDetailNotification,
                                {this, [this](const Notification &) { loadNewComment(); }});
    // Kept or let go elsewhere, as from the feed's row.
    NotificationCenter::observe(notice::CollectNotification, {this, [this](const Notification &n) {
                                                                  if (isAbout(n))
                                                                      m_record->is_fav = "1";
                                                              }});
    NotificationCenter::observe(notice::CancleCollectNotification, {this, [this](const Notification &n) {
                                                                        if (isAbout(n))
                                                                            m_record->is_fav = "0";
                                                                    }});
}

bool ThreadPage::isAbout(const Notification &notice) const
{
    // Before the record has loaded, no notice is about this page, and the flag then comes with the
    // record.
    return m_record && notice.userInfo["note_id"].text() == m_record->forum_id;
}

void ThreadPage::viewWillAppear()
{
    setNavigationBarHidden(false);
}

void ThreadPage::loadNewComment()
{
    m_pager.refresh();
    loadRecord();
}

void ThreadPage::loadRecord()
{
    showActive();
    // Drops the answer to an earlier request still under way, so a late old reply cannot replace
    // the newer record.
    m_recordRequest.dropCallbacks();
    NetWorkTools::postRequest(m_kind.recordPath, recordParameters(),
                              {&m_recordRequest, [this](const Value &reply) { showRecord(reply); }},
                              {&m_recordRequest, [this](const RequestFailure &failure) {
                                   hiddenActive();
                                   // A page that has shown its record keeps it.
                                   if (!m_record)
                                       showLoadFailure(failure);
                               }});
}

void ThreadPage::loadComments()
{
    Dict parameters = commentParameters();
    parameters.insert("page", m_pager.page());
    // The event counts further pages, not the first load or a refresh.
    if (m_pager.page() > 1 && !m_kind.loadMoreEvent.isEmpty())
        Analytics::event(m_kind.loadMoreEvent);
    NetWorkTools::postRequest(
        m_kind.commentsPath, parameters,
        {&m_pager,
         [this](const Value &reply) {
             // The pager takes both outcomes, here and in fail below, so it learns how each
             // request for a page ended.
             m_pager.accept(*m_comments, record::sharedList<CommentModel>(reply[m_kind.commentsKey]));
             m_table->reloadData();
         }},
        {&m_pager, [this](const RequestFailure &) { m_pager.fail(); }});
}

void ThreadPage::showRecord(const Value &reply)
{
    hiddenActive();
    hiddenNullText();
    // The order matters: recordLoaded and buildHead may rely on m_record, and the head is built
    // after recordLoaded has taken what it needs from the reply.
    m_record = readRecord(reply);
    recordLoaded(reply);
    m_table->setQuestMod(m_record);
    m_table->setTableHeaderView(buildHead());
    // The bar is made anew for each record, so a refresh must take the old one away first or two
    // would lie on top of each other.
    if (m_bar)
        m_bar->removeFromSuperview();
    auto bar = std::make_unique<OperationBar>(m_kind.barMode,
                                              Callback<int>{this, [this](int index) { barPressed(index); }});
    bar->setFrame({0, height() - 49, width(), 49});
    bar->setShareUrl(shareLink());
    m_bar = add(std::move(bar));
    m_bar->setQuestionModel(m_record);
    m_table->setHidden(false);
    m_table->reloadData();
    // The flag is cleared as it is read, so a later refresh does not move the reader back to the
    // comments.
    if (std::exchange(m_scrollsToComments, false))
        scrollToCommentIndex();
    // Comes last, so a listener finds the head, the bar and the table already in place.
    onRecordShown();
}

void ThreadPage::scrollToCommentIndex()
{
    if (!m_table)
        return;
    // With comments loaded, the first row of section 1 is brought to the bottom of the view;
    // otherwise the offset is worked out from the head.
    if (!m_comments->isEmpty()) {
        m_table->scrollToRow({1, 0}, Qt::AlignBottom, true);
        return;
    }
    const double headHeight = m_table->tableHeaderView() ? m_table->tableHeaderView()->height() : 0;
    // Scrolls just far enough to show 44 below the head. On a screen 667 high, a head of 900 gives
    // 900 + 44 - 667 = 277, and a head of 400 gives a negative number, which becomes 0.
    m_table->setContentOffset({0, std::max(0.0, headHeight + 44 - ui::screenHeight)}, true);
}

// Pairing a partial list with the record's addresses would drop the wrong pictures when it is saved.
void ThreadPage::editInWriter(const DetailContentView *content)
{
    if (!m_record)
        return;
    const ShowImgView *grid = content ? content->grid() : nullptr;
    QList<QImage> pictures;
    if (grid && !grid->imgArr().isEmpty()) {
        // Editing waits until every picture is loaded; a note without pictures goes straight to
        // the writer with an empty list.
        if (grid->loadedCount() < grid->imgArr().size()) {
            ui::showToast("图片还没有加载完成，请稍后再试");
            return;
        }
        pictures = grid->images();
    }
    openRoute(route::WriteNote{.isEdit = true, .note = m_record, .pbId = m_record->pb_id, .images = pictures},
              opener());
}

const ui::View *ThreadPage::opener() const
{
    // A page outside a navigation stack, such as one held in a preview, cannot serve as the
    // opener, so the route gets null instead.
    return navigationController() ? this : nullptr;
}
