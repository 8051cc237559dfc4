/*
 * Draws the head of the home page from a shared GroupModel and opens the pages that its parts lead
 * to. setModel() fills the labels and then lays them out, because the owner's text decides where
 * the contact link goes. The class flag changes both wording and layout and has to be set first.
 * Notices about a new cover or notice text are written into the shared record as well as shown, so
 * other holders of the record see them.
 */
#include "groups/home/GroupSessionHeaderView.h"

#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

// The notice text starts here, measured from the top of the whole view. Its label sits inside
// m_noticeArea, which begins at 110, hence the subtraction in layoutSubviews().
constexpr double noticeTop = 140;

} // namespace

// Used both for measuring and for showing the notice, so font and line spacing cannot differ
// between the height reserved and the text drawn.
ui::StyledText GroupSessionHeaderView::noticeText(const QString &notice)
{
    ui::StyledText text(notice, {.font = ui::font(14), .color = theme::greyText});
    text.setLineSpacing(5);
    return text;
}

// The text is measured at the width its label gets in layoutSubviews(), so the 62 must be the same
// in both. A measured height of 17 gives 20 + 160 = 180, and one of 45 is capped at 40 and gives
// 200.
double GroupSessionHeaderView::heightFor(const QString &notice, double width)
{
    const double measured = noticeText(notice).size(width - 62).height();
    return std::min(measured + 3, 40.0) + 160;
}

// Builds the views once, with empty texts and mostly empty frames. Taps are connected before a
// model exists, which is why the methods that open pages check m_model first.
GroupSessionHeaderView::GroupSessionHeaderView() : ui::View(theme::background)
{
    // Has to stay the first view added, because layoutSubviews() finds it as the first subview and
    // not through a member.
    auto *top = add<ui::View>({0, 0, 0, 100}, theme::white);
    top->setObjectName("group_head_top");
    m_cover = add<ui::ImageView>({14, 20, 60, 60});
    m_cover->setBackgroundColor(theme::background);
    m_cover->setCornerRadius(4, true);
    m_nameLab = add<ui::Label>(ui::Rect{}, QString(), ui::boldFont(17), theme::darkText);
    m_countLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), theme::lightText);
    m_ownerLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), theme::greyText);
    m_ownerLab->onTap({this, [this](QPointF) { openOwner(); }});
    m_contactLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), theme::deepGreen);
    m_contactLab->setText(ui::StyledText("联系班长", {.underline = true}));
    m_contactLab->onTap({this, [this](QPointF) { contactMonitor(); }});
    m_scoreView = add<ui::View>(ui::Rect{}, theme::white);
    m_scoreView->setObjectName("group_score");
    m_scoreView->add<ui::Label>({0, 10, 80, 15}, "群积分", ui::font(12), theme::lightText, Qt::AlignCenter);
    m_scoreLab = m_scoreView->add<ui::Label>({0, 28, 80, 24}, QString(), ui::boldFont(20), theme::green,
                                             Qt::AlignCenter);
    m_scoreView->onTap({this, [this](QPointF) { openRanking(); }});
    m_band = add<ui::View>(ui::Rect{}, theme::background);
    m_noticeArea = add<ui::View>(ui::Rect{}, theme::white);
    m_noticeArea->onTap({this, [this](QPointF) { openNotice(); }});
    m_noticeTitle =
        m_noticeArea->add<ui::Label>({14, 12, 100, 16}, QString(), ui::boldFont(14), theme::darkText);
    m_noticeLab = m_noticeArea->add<ui::Label>(ui::Rect{}, QString(), ui::font(14), theme::greyText);
    m_noticeLab->setNumberOfLines(2);
    NotificationCenter::observe(notice::SetGroupLogoNotification,
                                {this, [this](const Notification &note) {
                                     // The notice reaches every header that observes it, so one
                                     // that belongs to another group, or comes before the model,
                                     // is passed over.
                                     if (!m_model || note.userInfo["groupId"].text() != m_model->group_id)
                                         return;
                                     m_model->group_img = note.userInfo["logo"].text();
                                     m_cover->setImageUrl(m_model->group_img, "session_head-protrait");
                                 }});
    NotificationCenter::observe(notice::EditGroupIntroNotification,
                                {this, [this](const Notification &note) {
                                     if (!m_model || note.userInfo["groupId"].text() != m_model->group_id)
                                         return;
                                     // Replacing the text in the record keeps the notice page,
                                     // which openNotice() hands the same record, in line with the
                                     // label.
                                     m_model->group_desc = note.userInfo["desc"].text();
                                     m_noticeLab->setText(noticeText(m_model->group_desc));
                                 }});
}

// Shows the record and keeps a share in it. A null model is stored but leaves the labels as they
// were. Since the header does not watch the record, a caller that changes a field, such as the
// member count after joining, has to call this again.
void GroupSessionHeaderView::setModel(std::shared_ptr<GroupModel> model)
{
    m_model = std::move(model);
    if (!m_model)
        return;
    const GroupModel &group = *m_model;
    m_cover->setImageUrl(group.group_img, "session_head-protrait");
    m_nameLab->setText(group.group_name);
    // With 12 members and a limit of 50 this reads "12/50"; without a limit it is just "12".
    const QString members =
        group.max_nums.isEmpty() ? group.join_nums : formatText("%@/%@", group.join_nums, group.max_nums);
    m_countLab->setText(
        formatText(m_isClass ? "同学 %@    今日动态 %@" : "成员 %@    今日动态 %@", members, group.note_num));
    m_ownerLab->setText(formatText(m_isClass ? "班长：%@" : "群主：%@", group.admin_user_info.name()));
    // The link needs both a class and a monitor's WeChat id, as contactMonitor() has nothing to
    // show without the id.
    m_contactLab->setHidden(!m_isClass || group.admin_user_info.wechat_id.isEmpty());
    m_scoreView->setHidden(m_isClass);
    m_scoreLab->setText(group.group_score.isEmpty() ? "0" : group.group_score);
    m_noticeTitle->setText(m_isClass ? "班级公告" : "群公告");
    m_noticeLab->setText(noticeText(group.group_desc));
    layoutSubviews();
}

void GroupSessionHeaderView::layoutSubviews()
{
    const double w = width();
    subviews().first()->setFrame({0, 0, w, 100});
    // A group leaves room for the points box, which starts at w - 94, and a gap of 10 before it.
    // At a width of 375 the texts end at 271 in a group and at 361 in a class, where the box is
    // hidden.
    const double right = m_isClass ? w - 14 : w - 104;
    m_nameLab->setFrame({84, 20, right - 84, 22});
    m_countLab->setFrame({84, 47, right - 84, 15});
    // The label is only as wide as its text, so the contact link follows right after it. The cap
    // keeps a long name from pushing the link away: in a class at width 375 it is 361 - 84 - 70 =
    // 207, and the link starts at 303 at the latest.
    const double ownerWidth = std::min(m_ownerLab->sizeThatFits().width(), right - 84 - 70);
    m_ownerLab->setFrame({84, 66, ownerWidth, 15});
    m_contactLab->setFrame({m_ownerLab->right() + 12, 66, 60, 15});
    m_scoreView->setFrame({w - 94, 20, 80, 60});
    m_scoreView->setBorder(0.5, theme::line);
    m_scoreView->setCornerRadius(4);
    m_band->setFrame({0, 100, w, 10});
    m_noticeArea->setFrame({0, 110, w, height() - 110});
    // The lower bound keeps the label's height from turning negative while the view is still lower
    // than 150, as before its first real frame.
    m_noticeLab->setFrame({14, noticeTop - 110, w - 62, std::max(0.0, height() - noticeTop - 10)});
}

void GroupSessionHeaderView::openRanking()
{
    if (!m_model || m_isClass)
        return;
    // Reads the record at the moment of the tap, so a join completed on this page opens the
    // ranking without a new header.
    if (m_model->is_join != "1") {
        hud::show("未加入群组，不能查看群组积分");
        return;
    }
    if (BaseController *screen = screenOf(this))
        screen->push(route::GroupRanking{.id = m_model->group_id,
                                         .planId = m_model->plan_id,
                                         .groupName = m_model->group_name,
                                         .isJoin = m_model->is_join,
                                         .isClass = m_isClass});
}

void GroupSessionHeaderView::openNotice()
{
    if (BaseController *screen = screenOf(this); screen && m_model)
        screen->push(route::GroupNotice{.group = m_model, .isClass = m_isClass});
}

void GroupSessionHeaderView::openOwner()
{
    // A record without an owner's id has no page to open, so the tap does nothing.
    if (BaseController *screen = screenOf(this);
        screen && m_model && !m_model->admin_user_info.user_id.isEmpty())
        screen->push(route::OtherUser{m_model->admin_user_info.user_id});
}

void GroupSessionHeaderView::contactMonitor()
{
    if (!m_model || m_model->admin_user_info.wechat_id.isEmpty())
        return;
    const UserModel &monitor = m_model->admin_user_info;
    // The monitor is handed over as a plain dictionary with only the four fields listed, not as
    // the user record.
    if (BaseController *screen = screenOf(this))
        screen->push(route::PracticeMonitor{.monitor = Value(Dict{{"user_id", monitor.user_id},
                                                                  {"name", monitor.name()},
                                                                  {"avatar", monitor.avatar},
                                                                  {"wechat_id", monitor.wechat_id}}),
                                            .groupName = m_model->group_name});
}
