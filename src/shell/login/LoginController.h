// The screen of a user who is not logged in: social logins, the phone login and the user agreement.
#pragma once

#include "navigation/BaseController.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class LoginController : public BaseController
{
public:
    // The buttons' tags, which choose the social platform.
    enum Tag { QQTag = 1001, WeiboTag = 1002, WechatTag = 1003 };

    LoginController();

    ui::Button *QQButton() const { return m_QQButton; }
    ui::Button *weiboButton() const { return m_weiboButton; }
    ui::Button *wechatButton() const { return m_wechatButton; }
    ui::Button *phoneButton() const { return m_phoneButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    ui::Button *createButtonWithTag(int tag, const QString &title, const QString &picName);
    ui::Label *createAgreementLine();
    void loginAction(int tag);
    void phoneButtonHandle();
    void openAgreement();
    void showNoNetworkOnce();

    ui::Button *m_QQButton = nullptr;
    ui::Button *m_weiboButton = nullptr;
    ui::Button *m_wechatButton = nullptr;
    ui::Button *m_phoneButton = nullptr;
    QPointer<ui::ViewController> m_netCtrl;
    bool m_netShown = false;
};
