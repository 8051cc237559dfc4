/*
 * Builds the login screen and hands each way of logging in to other code. A social button's tag is
 * turned by kindOf into a type string, a platform and an event name, with which loginAction starts
 * LoginViewModel; its success comes back as the KLoginSuccess notification, not as a call into
 * this screen. The phone button presents a controller made by the router, and the agreement line
 * opens a web page. Each appearance also checks the network, until the notice for a missing one
 * has been shown.
 */
#include "shell/login/LoginController.h"

#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "shell/login/LoginViewModel.h"

namespace {

constexpr QColor screenBackground = ui::rgb(0xFDFDFD);
constexpr QColor agreementGrey = ui::rgb(0x999999);
constexpr QColor agreementLink = ui::rgb(0x00A0E9);
constexpr double buttonHeight = 45;
// Half of buttonHeight, which makes the ends of the buttons full half circles.
constexpr double buttonRadius = 22.5;
// Two of these and the gap of 10 between them make up fullWidth: 125 + 10 + 125 = 260.
constexpr double halfWidth = 125;
constexpr double fullWidth = 260;
constexpr double buttonGap = 17;

struct SocialKind {
    const char *type;
    SocialPlatform platform;
    const char *event;
};

// Any tag other than WeiboTag and WechatTag counts as QQ, so a new platform needs a case here as
// well as a tag.
SocialKind kindOf(int tag)
{
    switch (tag) {
    case LoginController::WeiboTag:
        return {TRShareToWeibo, SocialPlatform::Weibo, "SinaLogin"};
    case LoginController::WechatTag:
        return {TRShareToWechat, SocialPlatform::WechatChat, "WeChatLogin"};
    default:
        return {TRShareToQQ, SocialPlatform::Qq, "QQLogin"};
    }
}

void styleOutlined(ui::Button *button)
{
    button->setBackgroundColor(theme::white);
    button->setCornerRadius(buttonRadius, true);
    button->setBorder(1, theme::green);
}

} // namespace

LoginController::LoginController()
{
    setNavigationBarHidden(true);
}

void LoginController::viewDidLoad()
{
    setBackgroundColor(screenBackground);
    add<ui::ImageView>(ui::Rect(QPointF(), ui::imageSize("login_hero")), "login_hero");
    auto *logo = add<ui::ImageView>(ui::Rect(QPointF(), ui::imageSize("login_logo")), "login_logo");
    logo->setCenterX(width() / 2);
    logo->setTop(height() * 150 / 667);

    const double middle = width() / 2;
    // The buttons are stacked from the bottom up. On a screen 667 high the pair starts at 667 - 67
    // - 45 = 555, WeChat at 555 - 17 - 45 = 493 and the phone button at 431.
    const double pairTop = height() - 67 - buttonHeight;
    m_QQButton = createButtonWithTag(QQTag, "QQ登录", "login_qq");
    m_QQButton->setFrame({middle - 5 - halfWidth, pairTop, halfWidth, buttonHeight});
    m_weiboButton = createButtonWithTag(WeiboTag, "微博登录", "login_weibo");
    m_weiboButton->setFrame({middle + 5, pairTop, halfWidth, buttonHeight});
    m_wechatButton = createButtonWithTag(WechatTag, "微信登录", "login_wechat");
    const double wechatTop = pairTop - buttonGap - buttonHeight;
    m_wechatButton->setFrame({middle - fullWidth / 2, wechatTop, fullWidth, buttonHeight});
    // createButtonWithTag has already given the button the outlined look, so these lines must come
    // after it to turn it into a filled one.
    m_wechatButton->setBackgroundColor(theme::green);
    m_wechatButton->setBorder(0, theme::clear);
    m_wechatButton->setTitleColor(theme::white);

    m_phoneButton = add<ui::Button>(
        {middle - fullWidth / 2, wechatTop - buttonGap - buttonHeight, fullWidth, buttonHeight}, "手机登录",
        ui::font(17), theme::green);
    styleOutlined(m_phoneButton);
    m_phoneButton->onTap({this, [this] { phoneButtonHandle(); }});
    // The status is read once, while the view loads; a later change of it does not reach the
    // button of this screen.
    m_phoneButton->setVisible(!ConfigModel::shareInstance().reviewStatus());

    createAgreementLine();
}

void LoginController::viewWillAppear()
{
    showNoNetworkOnce();
}

// The button is made with an empty frame, which the caller has to set.
ui::Button *LoginController::createButtonWithTag(int tag, const QString &title, const QString &picName)
{
    auto *button = add<ui::Button>({}, title, ui::font(17), theme::green);
    button->setImage(picName);
    button->setImagePlacement(Qt::LeftEdge, 2);
    button->setImageInsets({-10, 0, 0, 0});
    button->setTitleInsets({5, 0, 0, 0});
    styleOutlined(button);
    // The tag is captured by value, since the handler runs long after this call has returned.
    button->onTap({this, [this, tag] { loginAction(tag); }});
    return button;
}

ui::Label *LoginController::createAgreementLine()
{
    const QString lead = "点击登录，即表示您同意";
    const QString name = "Tavro用户协议";
    ui::StyledText text(lead, {.color = agreementGrey});
    text.append(name, {.color = agreementLink, .underline = true});
    auto *line = add<ui::Label>({width() / 2 - 120, height() - 30 - 20, 240, 20}, QString(), ui::font(12),
                                agreementGrey, Qt::AlignCenter);
    line->setText(text);
    line->setTouches(ui::View::Touches::Takes);
    // The handler belongs to the whole line, so a tap on the grey lead opens the agreement too.
    line->onTap({this, [this] { openAgreement(); }});
    return line;
}

// Each tap is an attempt of its own; the buttons stay active meanwhile.
void LoginController::loginAction(int tag)
{
    const SocialKind kind = kindOf(tag);
    Analytics::event(kind.event);
    // The success callback belongs to the app and captures nothing of this screen, so it can still
    // post the notification after the screen has gone.
    LoginViewModel::start(kind.type, kind.platform, this,
                          {app(), [] { NotificationCenter::post(notice::KLoginSuccess); }});
}

void LoginController::phoneButtonHandle()
{
    presentViewController(shared<Router>().make(route::PhoneLogin{}), false);
}

void LoginController::openAgreement()
{
    present(
        route::WebPage{.url = SaveInfo::getHost() + "/share/xieyi", .type = route::WebPage::Type::Presented});
}

void LoginController::showNoNetworkOnce()
{
    // Only an appearance without a network uses up the one showing: if the first appearance finds
    // a network, a later one without it still shows the notice.
    if (m_netShown || Reachability::status() != NetworkStatus::None)
        return;
    m_netShown = true;
    m_netCtrl = open(route::NetWeak{});
    // m_netShown also keeps this observer from being added twice. m_netCtrl turns null when the
    // notice is destroyed, hence the test before it is removed.
    NotificationCenter::observe(notice::netWeakNotification, {this, [this](const Notification &) {
                                                                  if (m_netCtrl)
                                                                      m_netCtrl->removeFromParent();
                                                              }});
}
