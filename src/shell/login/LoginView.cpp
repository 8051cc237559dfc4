/*
 * Runs a two-step form in a single text field. setLoginType switches the step: it saves or
 * restores the number, empties the field for the code and changes the texts. Edits go through
 * checkTextFieldLength, which decides whether the right button is enabled. The view sends no
 * requests and does not move on by itself: it reports the step and the text through its two click
 * blocks, and its owner calls setLoginType.
 */
#include "shell/login/LoginView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace {

constexpr QColor titleText = ui::rgb(0x323232);
constexpr QColor disabledTitle = ui::rgb(0xDADADA);
constexpr QColor fieldPlaceholder = ui::rgb(0xD5D5D5);
// The heights from here to buttonHeight have to add up to LoginView::panelHeight: 49 + 66 + 55 +
// 45 + 55 = 270.
constexpr double titleTop = 49;
constexpr double titleHeight = 66;
constexpr double fieldHeight = 55;
constexpr double labelHeight = 45;
constexpr double buttonHeight = 55;
constexpr double switchSeconds = 0.25;

ui::Button *addButton(ui::View *panel)
{
    auto *button = panel->add<ui::Button>({}, QString(), ui::font(17), titleText);
    button->setTitleColor(disabledTitle, ui::Button::Disabled);
    button->setBackgroundColor(theme::white);
    return button;
}

} // namespace

LoginView::LoginView(const ui::Rect &frame) : ui::View(theme::white)
{
    m_title = add<ui::Label>({}, "手机号快捷登录", ui::font(21), titleText, Qt::AlignCenter);
    m_textField = add<ui::TextField>({}, "手机号", ui::font(18), titleText);
    m_textField->setAlignment(Qt::AlignCenter);
    m_textField->setPlaceholderColor(fieldPlaceholder);
    m_textField->setDigitsOnly(true);
    m_textField->setObjectName("loginField");
    m_textField->onChange({this, [this] { checkTextFieldLength(); }});
    m_textField->onReturn({this, [this] {
                               // The return key does not pass through the button, so the button's
                               // state is checked here; otherwise too short a text could be
                               // submitted.
                               if (m_rightButton->isEnabled())
                                   rightButtonClickBlock(m_loginType, m_textField->text());
                           }});
    m_label = add<ui::Label>({}, QString(), ui::font(13), theme::lightText, Qt::AlignCenter);
    m_leftButton = addButton(this);
    m_rightButton = addButton(this);
    for (ui::View *&line : m_lines)
        line = add({}, theme::line);
    m_leftButton->onTap({this, [this] { leftButtonClickBlock(m_loginType); }});
    m_rightButton->onTap({this, [this] { rightButtonClickBlock(m_loginType, m_textField->text()); }});

    // These two calls come last because layoutSubviews and setLoginType use the child views, whose
    // pointers have no value until the lines above have set them.
    setFrame(frame);
    setLoginType(NumberStep);
}

void LoginView::layoutSubviews()
{
    // Top runs down the panel: the title starts at 49, the field at 115, the label at 170 and the
    // buttons at 215.
    const double w = width();
    double top = titleTop;
    m_title->setFrame({0, top, w, titleHeight});
    top += titleHeight;
    m_lines[0]->setFrame({0, top, w, ui::hairline});
    m_textField->setFrame({0, top, w, fieldHeight});
    top += fieldHeight;
    m_lines[1]->setFrame({0, top, w, ui::hairline});
    m_label->setFrame({0, top, w, labelHeight});
    top += labelHeight;
    m_lines[2]->setFrame({0, top, w, ui::hairline});
    m_leftButton->setFrame({0, top + ui::hairline, w / 2, buttonHeight - ui::hairline});
    m_rightButton->setFrame({w / 2, top + ui::hairline, w / 2, buttonHeight - ui::hairline});
    m_lines[3]->setFrame({w / 2 - ui::hairline / 2, top, ui::hairline, buttonHeight});
    // The lines share edges with the field, the label and the white buttons, so they are brought
    // to the front to stay visible.
    for (ui::View *line : m_lines)
        line->raise();
}

void LoginView::setFrame(const ui::Rect &frame)
{
    ui::View::setFrame({frame.left(), frame.top(), frame.width(), panelHeight});
}

void LoginView::setLoginType(int type)
{
    // Stored before anything else, because checkTextFieldLength chooses the required length by it.
    m_loginType = type;
    if (type == NumberStep) {
        // Coming back from the code brings the typed number back; at the first call m_phone is
        // still empty.
        m_textField->setText(m_phone);
        m_textField->beginEditing();
        showTexts("手机号", "取消", "下一步");
        checkTextFieldLength();
    } else if (type == CodeStep) {
        // The number must be saved before the field is emptied. This step is therefore to be
        // entered from the number step, while the field still holds the number.
        m_phone = m_textField->text();
        m_textField->setText({});
        m_textField->beginEditing();
        showTexts("验证码", "上一步", "完成");
        m_rightButton->setEnabled(false);
    }
}

void LoginView::checkTextFieldLength()
{
    const int length = m_loginType == CodeStep ? codeLength : numberLength;
    const QString text = m_textField->text();
    // With 12 digits in the number step the button is enabled and the text cut to 11. Should
    // setText report that change, the second pass finds 11, which is not too long, and stops.
    m_rightButton->setEnabled(text.size() >= length);
    if (text.size() > length)
        m_textField->setText(text.left(length));
}

// The new texts fade in, as the field and the buttons take them.
void LoginView::showTexts(const QString &placeholder, const QString &left, const QString &right)
{
    m_textField->setPlaceholder(placeholder);
    m_leftButton->setTitle(left);
    m_rightButton->setTitle(right);
    // The drop to 0.2 happens at once and only the way back to 1 is animated; the title and the
    // lines keep their look.
    for (ui::View *view : {static_cast<ui::View *>(m_textField), static_cast<ui::View *>(m_leftButton),
                           static_cast<ui::View *>(m_rightButton)})
        view->setAlpha(0.2);
    ui::animate(switchSeconds, [this] {
        m_textField->setAlpha(1);
        m_leftButton->setAlpha(1);
        m_rightButton->setAlpha(1);
    });
}
