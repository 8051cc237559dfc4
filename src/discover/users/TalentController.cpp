/*
 * Runs one table over two stores: likers stay raw dictionaries in m_infos, the other kinds become
 * UserModel records in m_users. The type is fixed at construction and decides the title, the
 * request and the store that rowCount, userIdAt and the cells read. viewDidLoad builds the table
 * and then starts the matching fetch, whose reply fills the store and reloads the table. The two
 * paged fetches share m_page and m_hasFooter and are called again by the footer.
 */
#include "discover/users/TalentController.h"

#include "discover/users/TalentCell.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double rowHeight = 80;
constexpr int fullLikersPage = 20;
constexpr int fullFollowedPage = 10;
const char *const followedPageName = "我关注的人";

} // namespace

// The clamp to 0 keeps a negative type from wrapping to a huge unsigned value; the body then
// replaces that 0, which would mean Talents.
TalentController::TalentController(const route::Talent &route)
    : m_type(unsigned(std::max(route.type, 0))), m_noteId(route.id)
{
    if (route.type < 0)
        m_type = 3; // Neither kind: a screen without title or rows.
    setTitle(titleFor(m_type));
}

QString TalentController::titleFor(unsigned type)
{
    switch (type) {
    case Talents:
        return "Tavro达人";
    case Likers:
        return "赞过的人";
    case Followed:
        return followedPageName;
    default:
        return {};
    }
}

int TalentController::rowCount() const
{
    return m_type == Likers ? int(m_infos.size()) : int(m_users.size());
}

QString TalentController::userIdAt(int row) const
{
    // value() gives an empty entry for a row outside the list, so the id comes back empty instead
    // of the read failing.
    return m_type == Likers ? m_infos.value(row)["user_id"].text() : m_users.value(row).user_id;
}

// Build

void TalentController::viewDidLoad()
{
    setBackgroundColor(ui::rgb(0xF0F0F0));
    m_myTableView = add<ui::TableView>(bounds());
    m_myTableView->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_myTableView->setAlwaysBounceVertical(true);
    // The source reads the stores whenever the table asks, so a change to them needs a reloadData
    // to become visible.
    m_myTableView->setSource({.owner = this,
                              .rows = [this](int) { return rowCount(); },
                              .height = [](ui::IndexPath) { return rowHeight; },
                              .cell = [this](ui::IndexPath at) -> ui::View * {
                                  auto *cell = m_myTableView->dequeue<TalentCell>(1u);
                                  if (m_type == Likers)
                                      return cell->setTalentInfo(m_infos.value(at.row));
                                  return cell->setModel(m_users.value(at.row));
                              },
                              .select = [this](ui::IndexPath at) { openUser(at.row); }});
    // The fetch comes after the table is built because the replies reload it. Type 3 requests
    // nothing.
    switch (m_type) {
    case Talents:
        fetchTalents();
        break;
    case Likers:
        fetchLikers();
        break;
    case Followed:
        fetchFollowed();
        break;
    default:
        break;
    }
}

void TalentController::viewWillAppear()
{
    // Only the followed list is logged as a page; the begin and end calls use the same name so
    // that they pair up.
    if (m_type == Followed)
        Analytics::beginLogPageView(followedPageName);
}

void TalentController::viewWillDisappear()
{
    if (m_type == Followed)
        Analytics::endLogPageView(followedPageName);
}

void TalentController::showEmptyState(const QString &text)
{
    if (rowCount() == 0)
        showNullViewWithText(text);
    else
        hiddenNullText();
}

// Rows already listed stay after a failure; a list that has none says why it is blank.
void TalentController::showFirstFailure(const RequestFailure &failure)
{
    if (rowCount() == 0)
        showLoadFailure(failure);
}

// Load: the featured readers, in one request

void TalentController::fetchTalents()
{
    // This request has no pages, so its reply replaces the list, while the paged fetches append.
    m_users.clear();
    showActive();
    NetWorkTools::postRequest("find/exportNewer", {{"type", "1"}},
                              {this,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   m_users = record::list<UserModel>(reply["data"]);
                                   m_myTableView->reloadData();
                                   showEmptyState("没有更多达人");
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   hiddenActive();
                                   showFirstFailure(failure);
                               }});
}

// Load: the likers, 20 a page; only a first page of exactly 20 has a footer.

void TalentController::fetchLikers()
{
    NetWorkTools::postRequest(
        "note/diggall", {{"note_id", m_noteId}, {"page", m_page}},
        {this,
         [this](const Value &reply) {
             m_infos += reply["data"].list();
             m_myTableView->reloadData();
             // m_page still holds the page just answered, as it grows further down. A first page
             // of 20 adds the footer; with 19 there is none, and on page 2 the test fails whatever
             // the count.
             if (rowCount() == fullLikersPage && m_page == 1 && !m_hasFooter) {
                 addLoadMoreFooter(m_myTableView, {this, &TalentController::fetchLikers});
                 m_hasFooter = true;
             }
             // The page advances only after a reply, so after a failure the footer asks for the
             // same page again. An empty first answer leaves it at 1.
             if (rowCount() > 0)
                 ++m_page;
             showEmptyState("没有赞过的人");
             footerEndRefresh(m_myTableView);
         }},
        {this, [this](const RequestFailure &failure) {
             footerEndRefresh(m_myTableView);
             showFirstFailure(failure);
         }});
}

// Load: the followed readers, 10 a page; an answer without anyone ends the footer.

void TalentController::fetchFollowed()
{
    showActive();
    NetWorkTools::postRequest(
        "user/flist", {{"page", m_page}},
        {this,
         [this](const Value &reply) {
             hiddenActive();
             footerEndRefresh(m_myTableView);
             const QList<UserModel> users = record::list<UserModel>(reply["data"]);
             m_users += users;
             // Tests the size of this answer, not of the whole list: 10 users on page 1 add the
             // footer, 9 do not.
             if (users.size() >= fullFollowedPage && m_page == 1 && !m_hasFooter) {
                 addLoadMoreFooter(m_myTableView, {this, &TalentController::fetchFollowed});
                 m_hasFooter = true;
             }
             // A full last page can't be told from a middle one. With exactly 20 followed users,
             // pages 1 and 2 bring 10 each, and the empty page 3 removes the footer.
             if (users.isEmpty()) {
                 removeFooterRefreshView(m_myTableView);
                 m_hasFooter = false;
             }
             // Must follow the footer test above, which needs the number of the page just
             // answered.
             if (rowCount() > 0)
                 ++m_page;
             showEmptyState("没有关注的人");
             m_myTableView->reloadData();
         }},
        {this, [this](const RequestFailure &failure) {
             hiddenActive();
             footerEndRefresh(m_myTableView);
             showFirstFailure(failure);
         }});
}

// Act

void TalentController::openUser(int row)
{
    const QString id = userIdAt(row);
    // A row without an id ignores the tap.
    if (!id.isEmpty())
        push(route::OtherUser{id});
}
