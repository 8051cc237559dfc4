/*
 * Lets a user respond to a gathering group or take the response back, and shows the progress
 * towards five. createView builds the page once; afterwards showCount is the one place that
 * changes the bar, the text and the button together. The bar's progress value serves as the
 * current count and the button's selected state as whether the user has responded, and a tap picks
 * respond or withdraw from that state. After a successful request the new count goes into the
 * shared record and onto the page, and a notice tells the rest of the app.
 */
#include "groups/gathering/ResponseGroupViewController.h"

#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "groups/gathering/ResponseLayer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <algorithm>

namespace {

const QColor tagBlue = ui::rgb(0x48CBF6);
const QColor pressedGrey = ui::rgb(0xB2B2B2);

ui::StyledText spaced(const QString &text, const QFont &font, const QColor &color)
{
    ui::StyledText styled(text, {.font = font, .color = color});
    styled.setLineSpacing(5);
    return styled;
}

} // namespace

// The record is shared with whoever opened the page, so the count and the response written to it
// later are seen there too. A route without a group gets an empty record.
ResponseGroupViewController::ResponseGroupViewController(const route::GroupRespond &route)
    : m_route(route), m_model(route.group ? route.group : std::make_shared<GroupModel>())
{
    setTitle("响应群组");
}

void ResponseGroupViewController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    createView();
}

void ResponseGroupViewController::createView()
{
    const double W = width();
    const GroupModel &group = *m_model;
    m_scroll = add<ui::ScrollView>(bounds());
    // The progress panel's grey runs on below the end of the content.
    m_scroll->setBackgroundColor(theme::background);
    ui::View *content = m_scroll->content();
    content->setBackgroundColor(theme::white);
    auto *avatar = content->add<ui::ImageView>({(W - 70) / 2, W * 40 / 375, 70, 70});
    avatar->setBackgroundColor(theme::background);
    avatar->setCornerRadius(35, true);
    avatar->setImageUrl(group.admin_user_info.avatar);
    const QString ownerName = group.admin_user_info.name();
    // The label is fitted to the name, up to 200 points, because the owner tag is placed against
    // its right edge. The added point gives the text a little room beyond its measured width.
    const double nameWidth =
        std::min(ui::StyledText(ownerName, {.font = ui::font(15)}).size(200, 20).width() + 1, 200.0);
    // Moved 15 points left of centre to make room for the tag, so that the pair looks centred. At
    // a width of 375 a 60-point name spans 142.5 to 202.5 and the tag 207.5 to 237.5.
    auto *name = content->add<ui::Label>({W / 2 - 15 - nameWidth / 2, avatar->bottom() + 10, nameWidth, 20},
                                         ownerName, ui::font(15), theme::darkText);
    auto *tag = content->add<ui::Label>({name->right() + 5, name->top() + 2.5, 30, 15}, "群主", ui::font(11),
                                        theme::white, Qt::AlignCenter);
    tag->setBackgroundColor(tagBlue);
    tag->setCornerRadius(1.5, true);
    const auto section = [&](const QString &title, double top) {
        content->add<ui::View>({20, top + 2.5, 2, 10}, theme::green);
        return content->add<ui::Label>({30, top, 100, 15}, title, ui::font(13), theme::lightText);
    };
    ui::Label *nameTitle = section("群名称", name->bottom() + W * 50 / 375);
    auto *groupName = content->add<ui::Label>({30, nameTitle->bottom() + 10, W - 44, 20}, group.group_name,
                                              ui::font(16), theme::greyText);
    auto *line = content->add<ui::View>({24, groupName->bottom() + 9.5, W - 38, 0.5}, theme::line);
    ui::Label *noticeTitle = section("群公告", line->bottom() + 10);
    const ui::StyledText notice = spaced(group.group_desc, ui::font(16), theme::greyText);
    // Measured at the label's own width, W - 44. A long notice is cut at 99 points, plus 5 of
    // slack.
    const double noticeHeight = std::min(notice.size(W - 44).height(), 99.0) + 5;
    auto *noticeLab = content->add<ui::Label>({30, noticeTitle->bottom() + 10, W - 44, noticeHeight});
    noticeLab->setNumberOfLines(0);
    noticeLab->setText(notice);
    // Only the top 230 points belong to the scrolled content, which ends 250 below the notice
    // while the panel starts at 20. The button ends at 184 within the panel, so it stays in reach.
    auto *panel = content->add<ui::View>({0, noticeLab->bottom() + 20, W, 667}, theme::background);
    m_responseLayer = panel->add<ResponseLayer>({14, 30, W - 28, 10}, responders);
    m_proLab = panel->add<ui::Label>({(W - 100) / 2, 55, 100, 15}, QString(), ui::font(13), theme::lightText,
                                     Qt::AlignCenter);
    m_proLab->setObjectName("response_progress");
    auto *rule = panel->add<ui::Label>({14, m_proLab->bottom() + 20, W - 28, 40});
    rule->setNumberOfLines(2);
    rule->setAlignment(Qt::AlignCenter);
    rule->setText(
        spaced("群组超过5人响应，则创建成功\n响应者自动成为群组成员", ui::font(14), theme::greyText));
    const bool responded = group.is_join == "1";
    // The owner gets no button, since they cannot respond to their own group. m_button then stays
    // null, which is why showCount and responseBtnAction test it.
    if (group.admin_user_info.user_id != SaveInfo::getLoginID()) {
        m_button = panel->add<ui::Button>({(W - 100) / 2, rule->bottom() + 20, 100, 34}, "响应", ui::font(16),
                                          theme::white);
        m_button->setObjectName("response_button");
        m_button->setTitle("取消响应", ui::Button::Selected);
        m_button->setTitleColor(theme::white, ui::Button::Selected);
        m_button->setCornerRadius(15, true);
        m_button->onTap({this, [this](QPointF) { responseBtnAction(); }});
    }
    // Has to follow the creation of the bar, the label and the button, as it fills all three. A
    // count that is empty or not a number becomes 0.
    showCount(group.join_nums.toInt(), responded);
    m_scroll->setContentSize({W, noticeLab->bottom() + 250});
}

void ResponseGroupViewController::showCount(int count, bool responded)
{
    // Besides drawing, this stores the count that respond and withdraw start from.
    m_responseLayer->setProgressValue(count);
    m_proLab->setText(formatText("当前进度%@/5", QString::number(count)));
    if (m_button) {
        m_button->setSelected(responded);
        m_button->setBackgroundColor(responded ? pressedGrey : theme::green);
    }
}

void ResponseGroupViewController::responseBtnAction()
{
    // Taps are ignored while a request is under way. Otherwise a quick second tap would send the
    // same request again, as the button changes only after the reply.
    if (!m_button || m_sending)
        return;
    if (m_button->isSelected())
        withdraw();
    else
        respond();
}

void ResponseGroupViewController::respond()
{
    m_sending = true;
    NetWorkTools::postRequest("group/apply", {{"group_id", m_model->group_id}},
                              {this,
                               [this](const Value &) {
                                   m_sending = false;
                                   // The new count comes from the one shown, not from the reply: 2
                                   // becomes 3. The record is updated along with the page so that
                                   // both agree.
                                   const int count = m_responseLayer->progressValue() + 1;
                                   m_model->join_nums = QString::number(count);
                                   m_model->is_join = "1";
                                   showCount(count, true);
                                   if (!m_route.responseEvent.isEmpty())
                                       Analytics::event(m_route.responseEvent);
                                   // Going from 4 to 5 completes the group: its home page opens
                                   // and the notice carries "1" for active. Going from 2 to 3
                                   // stays on this page and sends "0".
                                   const bool activates = count == responders;
                                   if (activates)
                                       push(route::GroupSession{.id = m_model->group_id, .popTop = true});
                                   NotificationCenter::post(
                                       notice::JoinGroupSuccess,
                                       {.userInfo = Dict{{"group_name", m_model->group_name},
                                                         {"id", m_model->group_id},
                                                         {"is_jihuo", activates ? "1" : "0"}}});
                               }},
                              {this, [this](const RequestFailure &) { m_sending = false; }});
}

void ResponseGroupViewController::withdraw()
{
    m_sending = true;
    // The mirror of respond: the count goes down by one, the button turns green again, and the
    // notice is the one for leaving a group. The user's own id is sent as the member to take out.
    NetWorkTools::postRequest(
        "group/out", {{"group_id", m_model->group_id}, {"ti_user_id", SaveInfo::getLoginID()}},
        {this,
         [this](const Value &) {
             m_sending = false;
             const int count = m_responseLayer->progressValue() - 1;
             m_model->join_nums = QString::number(count);
             m_model->is_join = "0";
             showCount(count, false);
             NotificationCenter::post(notice::OutGroupSuccess,
                                      {.userInfo = Dict{{"group_id", m_model->group_id}}});
         }},
        {this, [this](const RequestFailure &) { m_sending = false; }});
}
