/*
 * Lists the results of one kind for a keyword, loading them page by page. The clamped m_type
 * decides the table, the word sent to the server and the way rows are decoded. The pager drives
 * the loading through loadData; a reply goes to handleData, which passes the rows to accept, while
 * a failure goes to fail.
 */
#include "writing/search/MoreDataController.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/records/QuestionModel.h"
#include "home/plans/BookwCell.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "writing/search/GroupSearchTableView.h"

namespace {

// Only a first page of exactly this many has more behind it; after that the footer stays.
constexpr int fullFirstPage = 10;
constexpr double bookRowHeight = 115;

} // namespace

// Clamping keeps m_type a valid index into the four kinds: 7 becomes 3, notes, and -1 becomes 0,
// books.
MoreDataController::MoreDataController(const route::MoreData &route)
    : m_type(std::clamp(route.type, 0, 3)), m_searchKey(route.searchKey)
{
    setTitle("更多");
}

void MoreDataController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // Has to come before attach, which is given the m_list made here; refresh then starts the
    // loading.
    createTableView();
    m_pager.attach(m_list, {.fullPage = 0, .firstPageMinimum = fullFirstPage, .showsFailure = true},
                   {this, &MoreDataController::loadData});
    m_pager.refresh();
}

void MoreDataController::createTableView()
{
    static const char *const kinds[] = {"book", "group", "user", "note"};
    // The word is both the request's type and the key of the rows in the reply, so the two can't
    // differ.
    m_typeStr = kinds[m_type];
    switch (m_type) {
    case 0:
        m_bookTable = add<ui::TableView>(bounds());
        m_bookTable->setBackgroundColor(theme::background);
        m_bookTable->setSource({.owner = this,
                                .rows = [this](int) { return int(m_books.size()); },
                                .height = [](ui::IndexPath) { return bookRowHeight; },
                                .cell =
                                    [this](ui::IndexPath at) {
                                        return m_bookTable->dequeue<BookwCell>()->setModel(m_books[at.row]);
                                    },
                                .select =
                                    [this](ui::IndexPath at) {
                                        push(route::BookCollection{.id = m_books.value(at.row).pb_id});
                                    }});
        m_list = m_bookTable;
        break;
    case 3:
        m_notes = add<NoteListTableView>(bounds(), NoteListTableView::Plain);
        m_list = m_notes;
        break;
    default:
        m_groups = add<GroupSearchTableView>(bounds());
        // Groups and users share one table class, told apart by its cell type: 1 for groups, 0 for
        // users.
        m_groups->setCellType(m_type == 1 ? 1 : 0);
        m_list = m_groups;
        break;
    }
}

void MoreDataController::loadData()
{
    NetWorkTools::postRequest(
        "search/data", {{"keyword", m_searchKey}, {"type", m_typeStr}, {"page", m_pager.page()}},
        {&m_pager, [this](const Value &reply) { handleData(reply["data"][m_typeStr].list()); }},
        {&m_pager, [this](const RequestFailure &) {
             m_pager.fail();
             hiddenActive();
         }});
}

void MoreDataController::handleData(const List &rows)
{
    // Read before accept, so the checks further down don't depend on what accept does to the page
    // number.
    const bool isFirst = m_pager.isFirstPage();
    if (m_type == 0) {
        QList<ReadHistoryModel> page;
        for (const Value &row : rows)
            page.append(ReadHistoryModel::from(row));
        m_pager.accept(m_books, page);
    } else if (m_type == 3) {
        m_pager.accept(m_notes->notes(), record::sharedList<QuestionModel>(Value(rows)));
    } else {
        m_pager.accept(m_groups->datas(), rows);
    }
    // A first page longer than 10 is taken as the whole result: 10 rows don't stop the pager here,
    // 12 do.
    if (isFirst && rows.size() > fullFirstPage)
        m_pager.stop();
    if (isFirst && rows.isEmpty())
        showNullViewWithText("无结果");
    hiddenActive();
}
