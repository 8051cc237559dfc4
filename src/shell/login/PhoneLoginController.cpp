/*
 * Drives the phone login around a LoginView that slides in from the top. The panel reports its
 * buttons with the current step, and the handlers here choose what follows: the number is
 * confirmed in an alert and a code requested, then the code is sent off and the screen leaves
 * without waiting. The outcome is handled by finishPhoneLogin, which needs no controller and
 * announces a stored login with KLoginSuccess.
 */
#include "shell/login/PhoneLoginController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "shell/login/LoginView.h"

namespace {

constexpr double slideSeconds = 0.25;
constexpr char loginFailed[] = "登录失败，请稍后再试";
constexpr char codeNotSent[] = "验证码发送失败，请稍后再试";

} // namespace

// Success needs two things: the backend's consent and a session that could be saved. A refusal
// shows the backend's own message, and the notification is posted only after saving, so that its
// observers find the login in place.
void finishPhoneLogin(const Value &reply)
{
    if (!isSuccess(reply))
        return hud::show(reply["msg"].text());
    // A login that the session store refuses is no login: the user stays where he is.
    if (!SaveInfo::saveUserInfoWithResponse(reply))
        return hud::show(loginFailed);
    NotificationCenter::post(notice::KLoginSuccess);
}

PhoneLoginController::PhoneLoginController()
{
    setNavigationBarHidden(true);
}

void PhoneLoginController::viewDidLoad()
{
    setBackgroundColor(theme::green);
    // The mark of the app in the green below the panel.
    auto *mark = add<ui::ImageView>({0, 0, 88, 88}, "login_mark_white");
    // Centres the mark in the space under the panel: at a height of 667 that is 270 + 397 / 2 =
    // 468.5.
    mark->setCenter({width() / 2, LoginView::panelHeight + (height() - LoginView::panelHeight) / 2});
    mark->setAlpha(0.35);

    // The panel starts just above the top edge, at -270, and viewWillAppear slides it down by its
    // height to 0.
    m_topView = add<LoginView>({0, -LoginView::panelHeight, width(), LoginView::panelHeight});
    m_topView->leftButtonClickBlock = {this, &PhoneLoginController::leftButtonClicked};
    m_topView->rightButtonClickBlock = {this, &PhoneLoginController::rightButtonClicked};
}

void PhoneLoginController::viewWillAppear()
{
    ui::animate(slideSeconds, [this] { m_topView->setTop(m_topView->top() + LoginView::panelHeight); });
}

void PhoneLoginController::goBack()
{
    // Uses the panel's current step, so going back from the code returns to the number, and only
    // from the number leaves the screen.
    leftButtonClicked(m_topView->loginType());
}

void PhoneLoginController::leftButtonClicked(int step)
{
    if (step == LoginView::NumberStep)
        leave();
    else if (step == LoginView::CodeStep)
        m_topView->setLoginType(LoginView::NumberStep);
}

void PhoneLoginController::rightButtonClicked(int step, const QString &text)
{
    if (step == LoginView::NumberStep) {
        m_phoneStr = text;
        confirmNumber();
    } else if (step == LoginView::CodeStep) {
        m_codeStr = text;
        // m_codeStr has to be set by now, since checkCode reads both texts while it builds the
        // request; leave can then follow at once.
        checkCode();
        leave();
    }
}

void PhoneLoginController::confirmNumber()
{
    CustomAlertView::confirm("确认手机号码", "我们将发送验证码到这个手机号：\n" + m_phoneStr,
                             {this, [this] {
                                  // Changing the step empties the field, so sendCode takes the
                                  // number from m_phoneStr and not from the panel.
                                  m_topView->setLoginType(LoginView::CodeStep);
                                  sendCode();
                              }});
}

void PhoneLoginController::sendCode()
{
    NetWorkTools::postRequest("sign/msg", {{"phone", m_phoneStr}},
                              {this,
                               [this](const Value &reply) {
                                   // The same text serves a refusal by the backend and a request
                                   // that failed.
                                   hud::show(isSuccess(reply) ? "请注意查收验证码" : codeNotSent, this);
                               }},
                              {this, [this](const RequestFailure &) { hud::show(codeNotSent, this); }});
}

// The answer comes after the screen has gone, so the app hears it and it shows over the window.
void PhoneLoginController::checkCode()
{
    NetWorkTools::postRequest("check/code", {{"phone", m_phoneStr}, {"code", m_codeStr}},
                              {app(), [](const Value &reply) { finishPhoneLogin(reply); }},
                              {app(), [](const RequestFailure &) { hud::show(loginFailed); }});
}

void PhoneLoginController::leave()
{
    // Editing ends before the panel moves out, so the field does not keep the input while it
    // leaves.
    ui::keyWindow().endEditing();
    ui::animate({slideSeconds, ui::Timing::Curve::Linear},
                [this] { m_topView->setTop(-LoginView::panelHeight); });
    dismiss(false);
}
