// Logs a user in with a mobile number and a code that the backend sends to it by text message.
#pragma once

#include "navigation/BaseController.h"

class LoginView;

class PhoneLoginController : public BaseController
{
public:
    PhoneLoginController();

    LoginView *topView() const { return m_topView; }
    QString phoneStr() const { return m_phoneStr; }
    QString codeStr() const { return m_codeStr; }

    // Esc does what the panel's left button does.
    void goBack() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void leftButtonClicked(int step);
    void rightButtonClicked(int step, const QString &text);
    void confirmNumber();
    void sendCode();
    void checkCode();
    void leave();

    QString m_phoneStr;
    QString m_codeStr;
    LoginView *m_topView = nullptr;
};

// What the answer of "check/code" comes to: it stores the login only when the session store accepts it.
void finishPhoneLogin(const Value &reply);
