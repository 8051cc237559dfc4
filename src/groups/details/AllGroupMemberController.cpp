/*
 * Shows a group's members as one table and lets a master remove them one by one. The constructor
 * builds m_members from the route, and the table reads that list by row number. Removal goes from
 * a row's button through a confirmation to removeMember, which changes the list only after the
 * request succeeds, then reloads the table and posts TiRenNotification so that other pages can
 * follow. m_removing holds the ids whose request is under way.
 */
#include "groups/details/AllGroupMemberController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double rowHeight = 60;

// The constructor makes the parts once; makeRow must set every text, visibility and position that
// depends on the member or the width, since a reused row still carries the last member's.
class MemberRow : public ui::View
{
public:
    MemberRow() : ui::View(theme::white)
    {
        avatar = add<ui::ImageView>({14, 10, 40, 40});
        avatar->setCornerRadius(20, true);
        name = add<ui::Label>({64, 0, 200, rowHeight}, QString(), ui::font(15), theme::darkText,
                              Qt::AlignLeft | Qt::AlignVCenter);
        tag = add<ui::Label>({0, 22.5, 30, 15}, QString(), ui::font(11), theme::white, Qt::AlignCenter);
        tag->setBackgroundColor(ui::rgb(0x48CBF6));
        tag->setCornerRadius(1.5, true);
        remove = add<ui::Button>({0, 16, 56, 28}, "移除", ui::font(13), theme::red);
        remove->setBorder(0.5, theme::red);
        remove->setCornerRadius(3);
        add<ui::View>({14, rowHeight - 0.5, 2000, 0.5}, theme::line);
    }

    ui::ImageView *avatar;
    ui::Label *name;
    ui::Label *tag;
    ui::Button *remove;
};

} // namespace

AllGroupMemberController::AllGroupMemberController(const route::GroupMembers &route) : m_route(route)
{
    setTitle(route.isClass ? "全部班级成员" : "全部群成员");
    const QString ownerId = route.owner["user_id"].text();
    // The owner goes first and is skipped in the loop, so a list that also contains the owner
    // shows that person once. With an empty owner id no owner row is added, and the same
    // comparison drops entries without an id.
    if (!ownerId.isEmpty())
        m_members << route.owner;
    for (const Value &member : route.members.list())
        if (member["user_id"].text() != ownerId)
            m_members << member;
}

void AllGroupMemberController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_members.size()); },
                        .height = [](ui::IndexPath) { return rowHeight; },
                        .cell = [this](ui::IndexPath at) { return makeRow(at.row); },
                        .select =
                            [this](ui::IndexPath at) {
                                if (at.row < m_members.size() &&
                                    !m_members[at.row]["user_id"].text().isEmpty())
                                    push(route::OtherUser{m_members[at.row]["user_id"].text()});
                            }});
}

void AllGroupMemberController::layoutSubviews()
{
    BaseController::layoutSubviews();
    if (m_table)
        m_table->setFrame(bounds());
}

ui::View *AllGroupMemberController::makeRow(int row)
{
    auto *cell = m_table->dequeue<MemberRow>();
    const Value &member = m_members[row];
    const bool isOwner = member["user_id"].text() == m_route.owner["user_id"].text();
    cell->avatar->setImageUrl(member["avatar"].text(), "common_morentouxiang");
    cell->name->setText(member["name"].text());
    // At width 375 the name may take 195 and so ends at 259; the tag runs from 265 to 295 and the
    // button starts at 305.
    const double nameWidth = std::min(cell->name->sizeThatFits().width(), width() - 180);
    cell->name->setWidth(nameWidth);
    cell->tag->setText(m_route.isClass ? "班长" : "群主");
    cell->tag->setLeft(cell->name->right() + 6);
    cell->tag->setHidden(!isOwner);
    cell->remove->setLeft(width() - 14 - 56);
    // The owner's row hides the button even from a master.
    cell->remove->setHidden(!m_route.isMaster || isOwner);
    // The handlers keep the id, not the row number, which may belong to someone else once another
    // removal has shortened the list.
    const QString userId = member["user_id"].text();
    cell->remove->setObjectName("remove_" + userId);
    cell->remove->onTap({this, [this, userId](QPointF) {
                             CustomAlertView::confirm("确定移除该成员？", QString(),
                                                      {this, [this, userId] { removeMember(userId); }});
                         }});
    return cell;
}

void AllGroupMemberController::removeMember(const QString &userId)
{
    // A repeated call for the same id is ignored until its reply arrives, while different members
    // can be removed side by side. Failure clears the mark too, so the removal can be tried again.
    if (m_removing.contains(userId))
        return;
    m_removing.insert(userId);
    NetWorkTools::postRequest(
        "group/out", {{"group_id", m_route.id}, {"ti_user_id", userId}},
        {this,
         [this, userId](const Value &) {
             m_removing.remove(userId);
             // The position is looked up only now, because other removals may have shifted it
             // since the request was sent.
             for (qsizetype i = 0; i < m_members.size(); ++i)
                 if (m_members[i]["user_id"].text() == userId) {
                     m_members.removeAt(i);
                     break;
                 }
             m_table->reloadData();
             NotificationCenter::post(notice::TiRenNotification, {.userInfo = Dict{{"uid", userId}}});
         }},
        {this, [this, userId](const RequestFailure &) { m_removing.remove(userId); }});
}
