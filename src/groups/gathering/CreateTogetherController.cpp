/*
 * Shows the owner how a gathering group fills up, and lets them share an invitation or dissolve
 * the group. createView stacks the page from top to bottom, each part placed from the bottom of
 * the one before, so a long name or rule pushes the rest down. The share buttons carry tags that
 * groupInvitation turns into a platform and its texts. Dissolving goes through an alert, then a
 * request, then a notice to the rest of the app, and last the page closes itself. The record is
 * held by shared pointer and is not changed here.
 */
#include "groups/gathering/CreateTogetherController.h"

#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Addresses.h"
#include "platform/system/Files.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <algorithm>

namespace {

const QColor highlight = ui::rgb(0x17C052);

// The text with each of `marked` in the highlight green.
ui::StyledText stepText(const QString &text, const QStringList &marked)
{
    ui::StyledText styled(text, {.font = ui::font(15), .color = theme::greyText});
    // Colours the first occurrence of each part; later ones stay grey. The test for an empty part
    // is needed because indexOf finds an empty string at 0, which an unnamed group would produce.
    for (const QString &part : marked)
        if (const qsizetype at = text.indexOf(part); at >= 0 && !part.isEmpty())
            styled.setStyle(int(at), int(part.size()), {.color = highlight});
    return styled;
}

} // namespace

std::optional<std::pair<SocialPlatform, PageShare>>
groupInvitation(int tag, const QString &host, const GroupModel &group, const UserModel &inviter)
{
    // The id becomes part of the link's path, so one that pathComponent rejects gives no
    // invitation at all rather than a link to somewhere else.
    const std::optional<QString> id = files::pathComponent(group.group_id);
    if (!id)
        return std::nullopt;
    // These are the texts for a chat message, which is tag 1000. The cases below replace only what
    // differs for their platform, so a change here also reaches the tags that keep a field.
    PageShare share{.url = formatText("%@/share/group/group_id/%@", host, addresses::urlPart(*id)),
                    .title = formatText("【%@】邀请你加入Tavro共读群", inviter.name()),
                    .content =
                        formatText("我在Tavro共读建立了【%@】共读群，一起来读书吧！", group.group_name),
                    .imageUrl = inviter.avatar,
                    .placeholderImage = ui::image("logo").toImage(),
                    .type = SharedItem::Other};
    SocialPlatform platform = SocialPlatform::WechatChat;
    switch (tag) {
    case 1001:
        platform = SocialPlatform::WechatTimeline;
        share.title =
            formatText("%@邀请你加入Tavro共读群【%@】，一起来读书吧！", inviter.name(), group.group_name);
        break;
    case 1002:
        platform = SocialPlatform::Weibo;
        share.content = formatText("%@邀请你加入Tavro共读群【%@】，一起来读书吧！@Tavro共读%@",
                                   inviter.name(), group.group_name, QString());
        break;
    case 1003:
        platform = SocialPlatform::QqZone;
        break;
    // Tag 1000 and unlisted tags keep the chat platform and the texts above.
    default:
        break;
    }
    return std::pair{platform, share};
}

// A route without a group gets an empty record, so the rest of the page can use m_model without a
// null check.
CreateTogetherController::CreateTogetherController(const route::GroupGathering &route)
    : m_route(route), m_model(route.group ? route.group : std::make_shared<GroupModel>())
{
    setTitle("读书群召集令");
}

void CreateTogetherController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // The same flag later decides how the page leaves after dissolving: with the button it is
    // dismissed, without it it is popped.
    if (m_route.haveRightItem)
        initRightNavigationBarWithTitle("完成");
    createView();
}

void CreateTogetherController::createView()
{
    const double W = width();
    const GroupModel &group = *m_model;
    auto *scroll = add<ui::ScrollView>(bounds());
    // The share panel's grey runs on below the end of the content.
    scroll->setBackgroundColor(theme::background);
    scroll->content()->setBackgroundColor(theme::white);
    ui::View *content = scroll->content();
    auto *cover = content->add<ui::ImageView>({30, 25, 50, 50});
    cover->setCornerRadius(25, true);
    cover->setImageUrl(group.group_img, "session_head-protrait");
    auto *codeTitle = content->add<ui::Label>({cover->right() + 10, 30, 60, 15}, "响应暗号", ui::font(13),
                                              theme::lightText);
    const ui::StyledText name(group.group_name, {.font = ui::font(17), .color = theme::darkText});
    // Measured at W - 200, which is the label's own width: its left edge is 90 and it ends at W -
    // 110, where the dissolve button begins. Changing one of these means changing the other, or
    // the text wraps differently from its measured height.
    const double nameHeight = std::min(name.size(W - 200, 50).height(), 50.0) + 5;
    auto *nameLab = content->add<ui::Label>(
        {codeTitle->left(), codeTitle->bottom(), W - 110 - codeTitle->left(), nameHeight});
    nameLab->setNumberOfLines(0);
    nameLab->setText(name);
    // A record without a count shows 1, the owner.
    m_countLab = content->add<ui::Label>(
        {W - 30 - 120, 30, 120, 15},
        formatText("当前响应人数%@/5", group.join_nums.isEmpty() ? "1" : group.join_nums), ui::font(13),
        theme::darkText, Qt::AlignRight);
    auto *over = content->add<ui::Button>({W - 30 - 80, m_countLab->bottom() + 10, 80, 25}, "解散群组",
                                          ui::font(14), theme::lightText);
    over->setBorder(0.5, theme::lightText);
    over->setCornerRadius(2);
    over->onTap({this, [this](QPointF) { groupOverAction(); }});
    const auto line = [&](double top) { return content->add<ui::View>({30, top, W - 60, 1}, theme::line); };
    const auto section = [&](const QString &title, double top) {
        content->add<ui::View>({20, top + 2.5, 2, 10}, theme::green);
        return content->add<ui::Label>({30, top, W - 60, 15}, title, ui::font(13), theme::darkText);
    };
    // The name, at most 55 points high under its title, always ends above this line.
    ui::View *first = line(cover->bottom() + 30);
    ui::Label *stepsTitle = section("响应步骤", first->bottom() + 30);
    const QList<ui::StyledText> steps{
        stepText("在Tavro共读App_Tavro圈板块，点击搜索", {"Tavro共读App_Tavro圈", "搜索"}),
        stepText(formatText("搜索%@选择该群组", group.group_name), {group.group_name}),
        stepText(formatText("点击响应帮助“%@”，创建读书群", group.admin_user_info.name()), {"响应"})};
    double top = stepsTitle->bottom() + 15;
    for (int i = 0; i < steps.size(); ++i) {
        auto *badge = content->add<ui::Label>({30, top, 20, 20}, QString::number(i + 1), ui::font(14),
                                              theme::white, Qt::AlignCenter);
        badge->setBackgroundColor(theme::green);
        badge->setCornerRadius(10, true);
        // W - 90 is the width the label gets below: 50 up to the badge's right edge, a gap of 10
        // and a margin of 30. Text taller than 99 points is cut there.
        const double height = std::min(steps[i].size(W - 90).height(), 99.0);
        auto *text =
            content->add<ui::Label>({badge->right() + 10, top, W - 30 - badge->right() - 10, height});
        text->setNumberOfLines(0);
        text->setText(steps[i]);
        // The next step starts 15 points below this text, so a step that wraps moves the following
        // ones down.
        top = text->bottom() + 15;
    }
    // The loop leaves a gap of 15 after the last step; it is taken back so that the line stands 30
    // below the text.
    ui::View *second = line(top - 15 + 30);
    ui::Label *ruleTitle = section("响应规则", second->bottom() + 30);
    ui::StyledText rule("群组超过5人响应，则创建成功，响应者自动成为群组成员",
                        {.font = ui::font(15), .color = theme::greyText});
    // Set before the text is measured, so that the height includes the spacing between lines.
    rule.setLineSpacing(5);
    auto *ruleLab = content->add<ui::Label>(
        {30, ruleTitle->bottom() + 15, W - 60, std::min(rule.size(W - 60).height(), 99.0) + 5});
    ruleLab->setNumberOfLines(0);
    ruleLab->setText(rule);
    // Taller than the part that scrolls: the content ends 200 points below the rule and the panel
    // starts at 30, so 170 points of it belong to the content. At a width of 375 the share buttons
    // end at 140 within the panel.
    auto *panel = content->add<ui::View>({0, ruleLab->bottom() + 30, W, 667}, theme::background);
    panel->add<ui::View>({50, W * 50 / 375, W - 100, 0.5}, theme::line);
    // The caption lies across the line and hides its middle with its own background, so it has to
    // be added after it. At a width of 375 the line is at 50 and the caption spans 40 to 60.
    auto *caption = panel->add<ui::Label>({(W - 100) / 2, W * 40 / 375, 100, 20}, "分享召集令到",
                                          ui::font(13), theme::lightText, Qt::AlignCenter);
    caption->setBackgroundColor(theme::background);
    // The order is tied to the tags: the index plus 1000 is what groupInvitation switches on.
    // Moving "common_Sina" from third place would make its button share to another platform.
    const QStringList images{"common_weixin", "common_pengyouquang", "common_Sina", "common_qzone"};
    for (int i = 0; i < images.size(); ++i) {
        // Four buttons of 80 make 320 points, centred in the panel; at a width of 375 the first
        // starts at 27.5.
        auto *button = panel->add<ui::Button>({(W - 320) / 2 + i * 80, caption->bottom(), 80, 80}, images[i]);
        button->setObjectName(images[i]);
        const int tag = 1000 + i;
        button->onTap({this, [this, tag](QPointF) { shareButtonAction(tag); }});
    }
    scroll->setContentSize({W, ruleLab->bottom() + 200});
}

void CreateTogetherController::rightItemAction()
{
    dismiss(true);
}

void CreateTogetherController::shareButtonAction(int tag)
{
    // The host and the inviter are read at the tap, not when the page is built. Without an
    // invitation the tap does nothing.
    if (auto invitation = groupInvitation(tag, SaveInfo::getHost(), *m_model, SaveInfo::getLoginModel()))
        UMManage::shareToSocialPlatform(invitation->first, invitation->second);
}

void CreateTogetherController::groupOverAction()
{
    // The tap itself sends nothing; the request starts from the confirming button.
    ui::showAlert("确定要解散这个群组", QString(),
                  {ui::cancelAction(), {"确定", {this, [this] { groupOverHandle(); }}}});
}

void CreateTogetherController::groupOverHandle()
{
    // A second confirmation while the first request is under way is dropped. Both callbacks clear
    // the flag, so a failed attempt can be repeated.
    if (m_dissolving)
        return;
    m_dissolving = true;
    // The same request that a responder uses to withdraw, here with the owner's own id.
    NetWorkTools::postRequest(
        "group/out", {{"group_id", m_model->group_id}, {"ti_user_id", SaveInfo::getLoginID()}},
        {this,
         [this](const Value &) {
             m_dissolving = false;
             hud::show("群组已解散");
             // Posted while the page is still in place; leaving comes last, after the final use of
             // the record.
             NotificationCenter::post(notice::OutGroupSuccess,
                                      {.userInfo = Dict{{"group_id", m_model->group_id}}});
             if (m_route.haveRightItem)
                 dismiss(true);
             else
                 pop();
         }},
        {this, [this](const RequestFailure &) { m_dissolving = false; }});
}
