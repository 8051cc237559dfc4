/*
 * Asks the server for three paged lists, merges each page into the list held here and hands that
 * list to the cell. Each list has a busy flag that lets one request run at a time, and an Owner
 * through which the callbacks of a request under way can be dropped. A page number moves on only
 * after a successful reply, so a page that failed is asked for again under the same number.
 * firstLoads and retryFirstLoad decide which loads a tab still needs.
 */
#include "packs/page/PackLists.h"

#include "foundation/widgets/Messages.h"
#include "navigation/BaseController.h"
#include "services/network/NetWorkTools.h"

namespace {

// Appends a page's records. Pages are counted on the server, so after a comment came or went one may
// begin with a record that shows already: that one is not added twice.
template <class Record>
void appendPage(QList<std::shared_ptr<Record>> &list, const List &page, QString Record::*id)
{
    for (const Value &each : page) {
        auto record = std::make_shared<Record>(Record::from(each));
        const QString key = std::invoke(id, *record);
        // The search covers what this same page has added so far, so a record repeated within a
        // page is dropped too. A record with an empty id can't be told from others and is added
        // each time. If 9, 8, 7 show and the next page brings 7, 6, 5, only 6 and 5 are added.
        const bool shown = !key.isEmpty() && std::any_of(list.begin(), list.end(), [&](const auto &other) {
            return std::invoke(id, *other) == key;
        });
        if (!shown)
            list.append(record);
    }
}

} // namespace

PackLists::PackLists(BaseController &page, BookPackCell &cell, const QString &packId)
    : m_page(page), m_cell(cell), m_packId(packId)
{
    m_cell.setHotComArr(m_hot);
}

void PackLists::reset(const QString &packId)
{
    m_packId = packId;
    m_currentPage = m_newPage = m_notePage = 1;
    m_lastNoteId.clear();
    // A dropped callback never gets to clear its busy flag, so the flags are cleared by hand
    // below; one left set would make the next load of that list return at once.
    for (Owner *requests : {&m_hotRequest, &m_newRequest, &m_notesRequest})
        requests->dropCallbacks();
    m_hotBusy = m_newBusy = m_notesBusy = false;
    // A new list rather than the old one emptied, since the comments tab shares the old object
    // until it is handed this one.
    m_hot = std::make_shared<CommentList>();
    m_newest.reset();
    m_notes.clear();
    m_comEnd = m_defEnd = false;
    m_cell.setHotComArr(m_hot);
    m_cell.setRecComArr(m_newest);
    m_cell.setNoteArr(m_notes);
}

void PackLists::setPack(const BookBagModel &pack)
{
    m_bookId = pack.book_id;
    m_pbId = pack.pb_id;
}

void PackLists::loadMore(BookPackCell::More type)
{
    if (type == BookPackCell::More::Notes)
        loadNotes();
    else if (type == BookPackCell::More::HotComments)
        loadHotComments();
    else
        loadNewComments();
}

void PackLists::loadHotComments()
{
    // Sets the flag and tests its old value in one step: a second call while a page is under way
    // sends nothing.
    if (std::exchange(m_hotBusy, true))
        return;
    m_page.showActive();
    const auto done = [this] {
        m_hotBusy = false;
        m_page.hiddenActive();
    };
    NetWorkTools::postRequest("pack/comment",
                              {{"id", m_packId}, {"type", "hot"}, {"page", QString::number(m_currentPage)}},
                              {&m_hotRequest,
                               [this, done](const Value &reply) {
                                   done();
                                   appendPage(*m_hot, reply["data"].list(), &CommentModel::commentId);
                                   // Null data, not an empty list, marks the end here: the page
                                   // number stays, and the message shows only when an earlier page
                                   // had come, so a pack without hot comments gets none.
                                   if (!reply["data"].isNull()) {
                                       ++m_currentPage;
                                       m_cell.setHotComArr(m_hot);
                                   } else if (m_currentPage > 1) {
                                       hud::show("暂无更多评论", &m_page);
                                   }
                               }},
                              {&m_hotRequest, [this, done](const RequestFailure &failure) {
                                   done();
                                   // Only a transport failure gets a message here, but the cell
                                   // hears of every failure.
                                   if (failure.isTransport())
                                       hud::show("获取数据失败", &m_page);
                                   m_cell.loadFailed(BookPackCell::More::HotComments);
                               }});
}

void PackLists::loadNewComments()
{
    if (std::exchange(m_newBusy, true))
        return;
    NetWorkTools::postRequest("pack/comment",
                              {{"id", m_packId}, {"type", "new"}, {"page", QString::number(m_newPage)}},
                              {&m_newRequest,
                               [this](const Value &reply) {
                                   m_newBusy = false;
                                   // The list is made with the first reply, even an empty one:
                                   // null means that no page has come, empty that there are no
                                   // comments.
                                   if (!m_newest)
                                       m_newest = std::make_shared<CommentList>();
                                   const List data = reply["data"].list();
                                   appendPage(*m_newest, data, &CommentModel::commentId);
                                   // An empty page ends the list. The mark keeps firstLoads from
                                   // asking again each time the tab shows, and the cell is given
                                   // the same test as its second argument.
                                   if (data.isEmpty())
                                       m_comEnd = true;
                                   else
                                       ++m_newPage;
                                   m_cell.setRecComArr(m_newest, data.isEmpty());
                               }},
                              {&m_newRequest, [this](const RequestFailure &failure) {
                                   m_newBusy = false;
                                   if (failure.isTransport())
                                       hud::show("获取数据失败", &m_page);
                                   m_cell.loadFailed(BookPackCell::More::NewComments);
                               }});
}

void PackLists::reloadNotes()
{
    // The flag has to be cleared along with the callbacks, or loadNotes below would return at
    // once. The notes held so far stay in place until the first page has come.
    m_notesRequest.dropCallbacks();
    m_notesBusy = false;
    m_notePage = 1;
    m_lastNoteId.clear();
    loadNotes();
}

void PackLists::loadNotes()
{
    // The book id is tested before the flag is set. The other way round, a call made before the
    // pack has come would leave the flag set with no request to clear it, and no notes would load
    // after that.
    if (m_bookId == "0" || m_bookId.isEmpty() || std::exchange(m_notesBusy, true))
        return;
    m_page.showActive();
    NetWorkTools::postRequest("note/list",
                              {{"page", QString::number(m_notePage)},
                               {"type", "book"},
                               {"book_id", m_bookId},
                               {"last_id", m_lastNoteId},
                               {"order", "new"},
                               {"pb_id", m_pbId}},
                              {&m_notesRequest,
                               [this](const Value &reply) {
                                   m_notesBusy = false;
                                   m_page.hiddenActive();
                                   // The old notes go only once the reply to a first page is here,
                                   // so a refresh that fails keeps them.
                                   if (m_notePage == 1)
                                       m_notes.clear();
                                   const List data = reply["data"].list();
                                   appendPage(m_notes, data, &QuestionModel::forum_id);
                                   if (data.isEmpty()) {
                                       m_defEnd = true;
                                   } else {
                                       // last() needs a list that isn't empty, and a page with
                                       // data ensures it: each of its records was either added or
                                       // matched one already held. The id goes out as last_id with
                                       // the next page.
                                       m_lastNoteId = m_notes.last()->forum_id;
                                       ++m_notePage;
                                   }
                                   m_cell.setNoteArr(m_notes, data.isEmpty());
                               }},
                              {&m_notesRequest, [this](const RequestFailure &) {
                                   m_notesBusy = false;
                                   m_page.hiddenActive();
                                   m_cell.loadFailed(BookPackCell::More::Notes);
                               }});
}

void PackLists::firstLoads(int tab)
{
    // An empty list alone doesn't call for a load: once an empty page has come, the end mark stops
    // it. Tab 1 is the comments, tab 2 the notes.
    if (tab == 1 && (!m_newest || m_newest->isEmpty()) && !m_comEnd)
        retryFirstLoad(1);
    else if (tab == 2 && m_notes.isEmpty() && !m_defEnd)
        reloadNotes();
}

void PackLists::retryFirstLoad(int tab)
{
    if (tab == 2) {
        reloadNotes();
        return;
    }
    // Page 1 means that no hot page with data has come yet. If the hot comments came and the
    // newest failed, a retry asks for the newest only.
    if (m_currentPage == 1)
        loadHotComments();
    if (!m_newest || m_newest->isEmpty())
        loadNewComments();
}

void PackLists::forgetNote(const QString &noteId)
{
    // Every page hands the cell the whole of m_notes, so a note left here would show again with
    // the next one.
    m_notes.removeIf([&](const auto &note) { return note->forum_id == noteId; });
}
