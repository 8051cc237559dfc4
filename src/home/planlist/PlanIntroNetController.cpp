/*
 * Shows a plan's page through the base class and lays an invitation bar over its bottom edge. A
 * tap on the bar opens the share sheet, which calls share() with the chosen platform; share() then
 * joins the plan's fixed wording with the user's login details and passes the result on.
 */
#include "home/planlist/PlanIntroNetController.h"

#include "foundation/text/Format.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "services/bridges/UMManage.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

constexpr double barHeight = 64;

QImage placeholder(const QString &name)
{
    // Gives a null image when no image of that name exists.
    return ui::hasImage(name) ? ui::image(name).toImage() : QImage();
}

} // namespace

// The base class gets the address to load, while shareUrl is kept apart as the address that an
// invitation carries.
PlanIntroNetController::PlanIntroNetController(const route::PlanIntro &route)
    : NetsController(route::WebPage{.url = route.url, .planID = route.planId}), m_planId(route.planId),
      m_shareUrl(route.shareUrl)
{}

// Only plans "2" and "4" have wording; any other id returns a PageShare as constructed. The
// inviter's name appears in plan "2" alone.
PageShare PlanIntroNetController::invitation(const QString &planId, const QString &inviterName)
{
    PageShare share;
    if (planId == "2") {
        share.title = formatText("%@给你发出了邀请", inviterName);
        share.content = "立即加入Tavro英语共读社群，结伴坚持读书，每月共读一本英语原著";
        share.placeholderImage = placeholder("EngRead");
    } else if (planId == "4") {
        share.title = "每天花25分钟学习，半年掌握国学知识精髓，找到中国人特有的智慧";
        share.content = "被邀请将获得30元优惠劵";
        share.placeholderImage = placeholder("GXRead");
    }
    return share;
}

void PlanIntroNetController::viewWillAppear()
{
    NetsController::viewWillAppear();
    // The screen can appear more than once, so the bar is built the first time and only raised
    // after that.
    if (!m_inviteBar) {
        const double W = ui::screenWidth;
        m_inviteBar = add<ui::View>({0, height() - barHeight, W, barHeight}, theme::white);
        m_inviteBar->insertTopLine(0, theme::line);
        auto *invite = m_inviteBar->add<ui::Button>({30, (barHeight - 44) / 2, W - 60, 44}, "邀请好友",
                                                    ui::font(17), theme::white);
        invite->setBackgroundColor(theme::green);
        invite->setCornerRadius(3, true);
        invite->onTap({this, [this](QPointF) { shareAction(); }});
    }
    m_inviteBar->raise();
    resetWebViewHeight();
}

void PlanIntroNetController::shareAction()
{
    Analytics::event("Book_ShowAlert");
    WeChatShareView::showInView(nullptr, {this, &PlanIntroNetController::share});
}

void PlanIntroNetController::share(int platform)
{
    // Read at the moment of sharing, so the name and picture are those of the current login.
    const Value login = SaveInfo::getLoginInfo();
    PageShare page = invitation(m_planId, login["name"].text());
    // invitation() sets just the title, the content and the placeholder; the address, picture and
    // type are added here for every plan.
    page.url = m_shareUrl;
    page.imageUrl = login["avatar"].text();
    page.type = SharedItem::Other;
    UMManage::shareToSocialPlatform(SocialPlatform(platform), page);
    Analytics::event("Book_PlanIntro_share");
}
