/*
 * Shows a reading ranking in two tabs over one table: index 0 for the group's members, which come
 * in pages, and index 1 for groups or classes, which come in one answer. m_memberData and
 * m_classData keep each tab's latest answer; while one is null, switching to its tab asks for it.
 * Rows, header and m_bookInfo are shared, so an answer fills them only while its own tab is
 * selected. Otherwise it is stored, and segmentChangeAction shows it later through showMembers or
 * showGroups.
 */
#include "groups/ranking/GroupRankingController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "groups/ranking/GroupScoreTableView.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QUrlQuery>

namespace {

constexpr double headerHeight = 186;
constexpr int memberPage = 10;

bool succeeded(const Value &reply)
{
    // A code that is not a number converts to 0 and so counts as a failure.
    return reply["code"].text().toInt() == 1;
}

} // namespace

QString periodDates(const QString &start, const QString &end)
{
    // replace changes a string in place, so it works on copies of the arguments; a start of
    // "01-05" is shown as "01.05".
    return formatText("共读时间:%@-%@", QString(start).replace('-', '.'), QString(end).replace('-', '.'));
}

GroupRankingController::GroupRankingController(const route::GroupRanking &route) : m_route(route)
{
    setTitle("排行榜");
}

void GroupRankingController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initRightNavigationBarWithTitle("积分规则")->setFont(ui::font(14));
    m_table = add<GroupScoreTableView>(bounds());
    m_table->ranktype = GroupScoreTableView::Groups;
    m_table->isClass = m_route.isClass;
    m_table->groupName = m_route.groupName;
    m_table->is_join = m_route.isJoin;
    m_table->onSelectUser = {this, [this](const QString &id) {
                                 // A row without an id opens the page of the login id instead.
                                 push(route::OtherUser{id.isEmpty() ? SaveInfo::getLoginID() : id});
                             }};
    // The header needs m_table to hang on, and the requests need the header: their answers read
    // m_segment and fill its labels. So it is built between the two.
    buildHeader();
    // The members come page by page, with no end to them once a full first page has come; a failed page
    // ends its footer's loading and may be asked for again.
    m_pager.attach(m_table,
                   {.fullPage = memberPage, .keepsLoadMore = true, .endMark = PagerRules::EndMark::None},
                   {this, [this] { getGroupInInfo(); }});
    // The page opens on the groups, which have no further pages, so paging stays stopped until the
    // members are shown.
    m_pager.stop();
    getGroupOutInfo();
}

void GroupRankingController::layoutSubviews()
{
    BaseController::layoutSubviews();
    if (m_table)
        m_table->setFrame(bounds());
}

void GroupRankingController::buildHeader()
{
    auto header = std::make_unique<ui::View>(theme::white);
    const double w = width();
    header->setFrame({0, 0, w, headerHeight});
    m_segment = header->add<ui::SegmentedControl>({(w - 250) / 2, 15, 250, 34},
                                                  QStringList{"成员", m_route.isClass ? "班级" : "群组"});
    // The first choice is made before the handler is attached, so it cannot start
    // segmentChangeAction while the cover and labels below do not exist yet.
    m_segment->setSelectedIndex(1);
    m_segment->onChange({this, [this](int index) { segmentChangeAction(index); }});
    m_cover = header->add<ui::ImageView>({14, 79, 70, 92});
    m_cover->setImage("common_morenfengmian");
    m_bookTitle =
        header->add<ui::Label>({96, 79, w - 96 - 75, 22}, QString(), ui::boldFont(17), theme::darkText);
    m_period = header->add<ui::Label>({96, 109, w - 110, 15}, QString(), ui::font(12), theme::greyText);
    m_dates = header->add<ui::Label>({96, 130, w - 110, 15}, "共读时间：", ui::font(12), theme::greyText);
    m_history = header->add<ui::Button>({w - 14 - 60, 79, 60, 15}, "历史记录", ui::font(14), theme::red);
    m_history->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_history->onTap({this, [this](QPointF) { jumpToGroupHistoryController(); }});
    // The table owns the header from here on. m_segment, m_cover and the other pointers only refer
    // into it, so they are good only as long as this header lives.
    m_table->setTableHeaderView(std::move(header));
    showBook(true);
}

void GroupRankingController::fillHeaderView()
{
    // Set before showBook, which keeps the cover, title, period and dates hidden while this is
    // false.
    m_hasBook = true;
    showBook(true);
    m_cover->setImageUrl(m_bookInfo["book_cover"].text(), "common_morenfengmian");
    m_bookTitle->setText(m_bookInfo["book_title"].text());
    m_period->setText(formatText("第%@期", m_bookInfo["journal"].text()));
    m_dates->setText(periodDates(m_bookInfo["start_time"].text(), m_bookInfo["end_time"].text()));
}

void GroupRankingController::getGroupOutInfo()
{
    // Switching back to this tab while its answer is on the way must not send a second request.
    // Both callbacks clear the flag, since otherwise a failed request could not be repeated.
    if (m_loadingGroups)
        return;
    m_loadingGroups = true;
    NetWorkTools::postRequestCode(
        "group/groupWeekInfo", {{"group_id", m_route.id}, {"plan_id", m_route.planId}},
        {this,
         [this](const Value &reply) {
             m_loadingGroups = false;
             if (!succeeded(reply)) {
                 hud::show(reply["msg"].text(), this);
                 showTabFailure(1, RequestFailure{.code = reply["code"].text()});
                 return;
             }
             // A notice on screen may belong to the members' tab, so it is taken away only when
             // the groups are selected.
             if (m_segment->selectedIndex() == 1)
                 hiddenNullText();
             m_classData = reply;
             const Value info = reply["groupInfo"];
             // Filled whichever tab is selected, because showGroupData does not set it when the
             // stored answer is shown later.
             m_table->scoreArr = {info["score"].text(), info["rank"].text(), info["rate"].text()};
             if (m_segment->selectedIndex() == 1)
                 showGroupData();
         }},
        {this, [this](const RequestFailure &failure) {
             m_loadingGroups = false;
             showTabFailure(1, failure);
         }});
}

void GroupRankingController::getGroupInInfo()
{
    NetWorkTools::postRequestCode("group/groupMemRank", {{"group_id", m_route.id}, {"page", m_pager.page()}},
                                  {&m_pager,
                                   [this](const Value &reply) {
                                       if (!succeeded(reply)) {
                                           hud::show(reply["msg"].text(), this);
                                           m_pager.fail();
                                           showTabFailure(0, RequestFailure{.code = reply["code"].text()});
                                           return;
                                       }
                                       if (m_segment->selectedIndex() == 0)
                                           hiddenNullText();
                                       m_memberData = reply;
                                       const List page = reply["groupUser"].list();
                                       // Each page is added to those before it, while m_memberData
                                       // holds just the latest reply; the full list is therefore
                                       // in m_userData alone.
                                       m_userData += page;
                                       // With the groups on view the page is only stored, so their
                                       // rows and book stay; showMembers puts the members in
                                       // later.
                                       if (m_segment->selectedIndex() == 0) {
                                           m_table->groupUsers = m_userData;
                                           m_table->mineInfo = reply["userInfo"];
                                           m_bookInfo = reply["book"];
                                           fillHeaderView();
                                       }
                                       // The pager gets the size of this page, not of the whole
                                       // list.
                                       m_pager.accept(page.size());
                                   }},
                                  {&m_pager, [this](const RequestFailure &failure) {
                                       m_pager.fail();
                                       showTabFailure(0, failure);
                                   }});
}

// A tab whose first answer did not come says so below the header; showing the tab again asks again.
void GroupRankingController::showTabFailure(int tab, const RequestFailure &failure)
{
    // When page 2 fails after page 1 has come, the members stay on screen and no notice covers
    // them. A failure for the tab that is not selected shows none either.
    const bool loaded = tab == 0 ? !m_memberData.isNull() : !m_classData.isNull();
    if (loaded || m_segment->selectedIndex() != tab)
        return;
    // No book and no dates to show: the header keeps only its tabs.
    showBook(false);
    showLoadFailure(failure);
}

// Until a book has come the header shows no made-up period or dates: only its tabs and the history link.
void GroupRankingController::showBook(bool shown)
{
    for (ui::View *view : std::initializer_list<ui::View *>{m_cover, m_bookTitle, m_period, m_dates})
        view->setHidden(!shown || !m_hasBook);
    // The history link belongs to the groups' tab, so it stays hidden for the members whatever the
    // caller asks.
    m_history->setHidden(!shown || m_segment->selectedIndex() == 0);
}

void GroupRankingController::segmentChangeAction(int index)
{
    hiddenNullText();
    // A failure in the tab just left may have hidden the book, so it is brought back before the
    // new tab fills in its own.
    showBook(true);
    if (index == 0)
        showMembers();
    else
        showGroups();
}

void GroupRankingController::showMembers()
{
    if (m_segment->selectedIndex() != 0)
        m_segment->setSelectedIndex(0);
    Analytics::event("Session_groupInRank");
    m_table->ranktype = GroupScoreTableView::Members;
    m_history->setHidden(true);
    // The hidden history link frees its place: the title now ends 15 from the right edge instead
    // of 75.
    m_bookTitle->setWidth(width() - 96 - 15);
    if (m_memberData.isNull()) {
        // The groups' rows are cleared first, or they would stand under the members' tab until the
        // first page arrives.
        m_table->groupUsers = {};
        m_table->reloadData();
        m_pager.refresh();
        return;
    }
    m_table->groupUsers = m_userData;
    // The user's own row and the book come from the latest page's reply, but the rows above from
    // all pages together.
    m_table->mineInfo = m_memberData["userInfo"];
    m_bookInfo = m_memberData["book"];
    m_table->reloadData();
    // Shown again, the members take the load-more footer only when a full page has come.
    if (m_userData.size() >= memberPage)
        m_pager.resume();
    fillHeaderView();
}

void GroupRankingController::showGroups()
{
    if (m_segment->selectedIndex() != 1)
        m_segment->setSelectedIndex(1);
    Analytics::event("Session_GroupOutRank");
    m_table->ranktype = GroupScoreTableView::Groups;
    m_history->setHidden(false);
    m_bookTitle->setWidth(width() - 96 - 75);
    // The groups come whole, so the table must not ask for a next page while they are on show.
    m_pager.stop();
    if (m_classData.isNull()) {
        m_table->groupUsers = {};
        m_table->reloadData();
        // If the opening request is still running, this call returns at once and that request's
        // answer fills the tab.
        getGroupOutInfo();
        return;
    }
    showGroupData();
}

// The tab's event is the reader's switch only: the first answer, at opening or after a switch, is shown
// without one.
void GroupRankingController::showGroupData()
{
    // fillHeaderView reads m_bookInfo, which may still hold the members' book, so it is replaced
    // first.
    m_bookInfo = m_classData["book"];
    m_table->groupUsers = m_classData["groupList"].list();
    m_table->reloadData();
    fillHeaderView();
}

void GroupRankingController::rightItemAction()
{
    push(route::WebPage{.url = SaveInfo::getHost() + "/jifen"});
}

// The group's id travels as an encoded query value.
void GroupRankingController::jumpToGroupHistoryController()
{
    QUrlQuery query;
    // QUrlQuery leaves a plus sign as it is, and many servers read that as a space. Encoded
    // beforehand, an id of "a+b" goes out as id=a%2Bb, and an & cannot end the value early.
    query.addQueryItem("id", QString::fromUtf8(QUrl::toPercentEncoding(m_route.id)));
    push(route::WebPage{.url = SaveInfo::getHost() + "/lishi?" + query.toString(QUrl::FullyEncoded)});
    Analytics::event("Session_groupHistoryRank");
}
