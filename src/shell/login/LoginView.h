// The white panel of the phone login: first the number, then the code, with two buttons under a field.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
class TextField;
} // namespace ui

class LoginView : public ui::View
{
public:
    enum Step { NumberStep = 0, CodeStep = 1 };

    static constexpr double panelHeight = 270;
    static constexpr int numberLength = 11;
    static constexpr int codeLength = 6;

    explicit LoginView(const ui::Rect &frame = {});

    // Whatever height it is given, it keeps its own.
    void setFrame(const ui::Rect &frame);

    int loginType() const { return m_loginType; }
    // 0 or 1; other values are kept and change nothing.
    void setLoginType(int type);
    QString phone() const { return m_phone; }

    // Enables the right button once the text has the step's length, and cuts what goes beyond it.
    void checkTextFieldLength();

    ui::TextField *textField() const { return m_textField; }
    ui::Button *leftButton() const { return m_leftButton; }
    ui::Button *rightButton() const { return m_rightButton; }

    // With the step; the right one also with the field's text.
    Callback<int> leftButtonClickBlock;
    Callback<int, const QString &> rightButtonClickBlock;

protected:
    void layoutSubviews() override;

private:
    void showTexts(const QString &placeholder, const QString &left, const QString &right);

    int m_loginType = NumberStep;
    QString m_phone;
    ui::Label *m_title;
    ui::TextField *m_textField;
    ui::Label *m_label;
    std::array<ui::View *, 4> m_lines{};
    ui::Button *m_leftButton;
    ui::Button *m_rightButton;
};
