/*
 * Builds a table of two sections: five fixed link rows from the login record, and suggested
 * readers under two tabs. Each tab has its own list, and m_isThisWeek decides through shownUsers
 * which one the rows, the cells and the selection read. A tab tap flips that flag, reloads the
 * table and asks the server only when the list now shown is empty. The link rows are made again on
 * each appearance, and their positions decide what a tap on them does.
 */
#include "groups/finding/AddFollowController.h"

#include "discover/users/AddFollowShareCell.h"
#include "foundation/text/Format.h"
#include "groups/finding/AddFollowPeopleCell.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double linkHeight = 49;
// The tab buttons pass these tags to boardButtonClicked, which ignores other values.
constexpr int talentTag = 1001;
constexpr int rookieTag = 1002;
const char *const inviteText = "我正在使用Tavro共读APP，推荐给你。每周共读一本书，结伴坚持读书。";

} // namespace

AddFollowController::AddFollowController(const route::AddFollow &)
{
    setTitle("添加关注");
}

// The order matters: selectRow opens pages for rows 0 and 1, invite takes 2, 3 and 4 as WeChat, QQ
// and Weibo, and the table hides the line under row 4. Moving or adding a row means changing all
// of these.
List AddFollowController::linkRows(const UserModel &user)
{
    const QString follows = user.follow_count.isEmpty() ? QString("0") : user.follow_count;
    const auto row = [](const char *picture, const char *title, const QString &detail) {
        return Value(Dict{{"picName", picture}, {"title", title}, {"detailTitle", detail}});
    };
    return {row("session_follow_user", "我关注的人", follows),
            row("session_follow_group", "我加入的群组", "更多"),
            row("session_follow_wechat", "微信", "邀请微信好友"),
            row("session_follow_qq", "QQ", "邀请QQ好友"),
            row("session_follow_weibo", "微博", "邀请微博好友")};
}

void AddFollowController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_myTableView = add<ui::TableView>(bounds());
    m_myTableView->setBackgroundColor(theme::background);
    m_myTableView->setPinsHeaders(false);
    auto header = std::make_unique<ui::View>(theme::background);
    header->setFrame({0, 0, width(), 60});
    ui::Button *search = header->add(ui::searchButton("搜索用户", 2, 4));
    search->setFrame({13, 12.5, width() - 26, 35});
    search->onTap({this, [this](QPointF) { searchHandle(); }});
    // The header is given its frame, button and tap handler first, because ownership passes to the
    // table here.
    m_myTableView->setTableHeaderView(std::move(header));
    m_myTableView->setSource(
        {.owner = this,
         .sections = [] { return 2; },
         .rows =
             [this](int section) {
                 return section == 0 ? int(m_dataSource.size()) : int(shownUsers().size());
             },
         .height =
             [](ui::IndexPath at) { return at.section == 0 ? linkHeight : AddFollowPeopleCell::rowHeight; },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             if (at.section == 0)
                 return m_myTableView->dequeue<AddFollowShareCell>()
                     ->fillViewsWithDic(m_dataSource.value(at.row))
                     ->setLineHidden(at.row == 4);
             return m_myTableView->dequeue<AddFollowPeopleCell>()
                 ->setModel(shownUsers().value(at.row))
                 ->setBottomLineHidden(at.row == shownUsers().size() - 1);
         },
         .headerHeight = [](int section) { return section == 1 ? 44.0 : 0.0; },
         .header = [this](int section) { return section == 1 ? tabHeader() : nullptr; },
         .footerHeight = [](int section) { return section == 0 ? 10.0 : 0.0; },
         .select = [this](ui::IndexPath at) { selectRow(at); }});
    // Matches the starting value of m_isThisWeek; the rookies are first asked for when their tab
    // is tapped.
    fetch(true);
}

void AddFollowController::viewWillAppear()
{
    // Taken anew on each appearance, so the follow count agrees with the login record when the
    // user comes back from another page.
    m_dataSource = linkRows(SaveInfo::getLoginModel());
    m_myTableView->reloadData();
}

// Built on first request and handed out again afterwards, so reloads keep the same buttons and
// line, which boardButtonClicked then updates in place.
ui::View *AddFollowController::tabHeader()
{
    if (m_tabHeader)
        return m_tabHeader;
    m_tabHeader = m_myTableView->content()->add<ui::View>({0, 0, width(), 44}, theme::white);
    const double half = width() / 2;
    const auto tab = [this, half](const char *title, int tag, double left) {
        auto *button =
            m_tabHeader->add<ui::Button>({left, 0, half, 44}, title, ui::font(14), theme::lightText);
        button->setTitleColor(theme::green, ui::Button::Selected);
        button->onTap({this, [this, tag](QPointF) { boardButtonClicked(tag); }});
        return button;
    };
    m_talentButton = tab("本周达人", talentTag, 0);
    m_rookieButton = tab("优秀新人", rookieTag, half);
    m_talentButton->setSelected(m_isThisWeek);
    m_rookieButton->setSelected(!m_isThisWeek);
    // The line fills the last 2 points of the 44-high header; on a page 375 wide it starts at 0 or
    // at 187.5.
    m_lineView = m_tabHeader->add<ui::View>({m_isThisWeek ? 0 : half, 42, half, 2}, theme::green);
    m_tabHeader->add<ui::View>({0, 43.5, width(), 0.5}, theme::line);
    return m_tabHeader;
}

void AddFollowController::searchHandle()
{
    Analytics::event("Session_SearchUser");
    open(route::Search{.type = 2});
}

void AddFollowController::fetch(bool thisWeek)
{
    // The tab that was asked for picks the list, not the one on show when the answer comes, so a
    // late answer can't land under the other tab. The list is replaced rather than extended, so a
    // repeated request adds no duplicates.
    NetWorkTools::postRequest("find/exportNewer", {{"type", thisWeek ? "1" : "0"}},
                              {this, [this, thisWeek](const Value &reply) {
                                   (thisWeek ? m_thisWeekArray : m_rookieArray) =
                                       record::list<UserModel>(reply["data"]);
                                   m_myTableView->reloadData();
                               }});
}

void AddFollowController::boardButtonClicked(int tag)
{
    if (tag != talentTag && tag != rookieTag)
        return;
    // Must be set before the reload, since the row count and the cells read it through shownUsers.
    m_isThisWeek = tag == talentTag;
    m_myTableView->reloadData();
    // The tabs may not be built yet; tabHeader then takes their state from m_isThisWeek when it
    // builds them.
    if (m_talentButton) {
        m_talentButton->setSelected(m_isThisWeek);
        m_rookieButton->setSelected(!m_isThisWeek);
        const double left = m_isThisWeek ? 0 : width() / 2;
        ui::animate(0.25, [this, left] { m_lineView->setLeft(left); });
    }
    // A filled list isn't asked for again, while one left empty by a failed request gets another
    // try on the next tap.
    if (shownUsers().isEmpty())
        fetch(m_isThisWeek);
}

void AddFollowController::selectRow(ui::IndexPath at)
{
    if (at.section == 1) {
        // For a row past the end, value returns a default record instead of reading outside the
        // list. A reader without an id opens nothing.
        const QString userId = shownUsers().value(at.row).user_id;
        if (!userId.isEmpty())
            push(route::OtherUser{.id = userId});
        return;
    }
    switch (at.row) {
    case 0:
        push(route::Talent{.type = 2});
        break;
    case 1:
        push(route::Groups{});
        break;
    default:
        invite(at.row);
        break;
    }
}

void AddFollowController::invite(int row)
{
    const UserModel user = SaveInfo::getLoginModel();
    PageShare share{.url = SaveInfo::getHost() + "/share/app",
                    .title = formatText("%@邀请你加入Tavro共读", user.name()),
                    .content = inviteText,
                    .imageUrl = user.avatar,
                    .placeholderImage = ui::image("logo").toImage(),
                    .type = SharedItem::Other};
    // Row 2 keeps this default; the branches below cover rows 3 and 4.
    SocialPlatform platform = SocialPlatform::WechatChat;
    if (row == 3) {
        platform = SocialPlatform::Qq;
    } else if (row == 4) {
        platform = SocialPlatform::Weibo;
        // Weibo gets no title: the inviting user's name goes into the content, in place of
        // inviteText.
        share.title.clear();
        share.content = formatText("%@邀请你加入Tavro共读@Tavro共读", user.name());
    }
    UMManage::shareToSocialPlatform(platform, share);
}
