#include "foundation/widgets/alerts/CustomAlertView.h"

#include "foundation/widgets/controls/BaseTextView.h"
#include "platform/core/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr double cardWidth = ui::screenWidth - 18750 / ui::screenWidth;
constexpr double buttonHeight = 44;
constexpr int inputLimit = 30;
constexpr int cancelIndex = 0;
constexpr int acceptIndex = 1;
constexpr QColor textColor = ui::rgb(0x323232);
constexpr QColor ruleColor = ui::rgb(0xDCDCDC);

CustomAlertView::Answer whenAccepted(std::function<void(const QString &)> run)
{
    return {app(), [run = std::move(run)](int index, const QString &text) {
                if (index == acceptIndex)
                    run(text);
            }};
}

} // namespace

void CustomAlertView::confirm(const QString &title, const QString &message, Callback<> confirmed)
{
    show(std::make_unique<CustomAlertView>(title, message, Kind::Message,
                                           whenAccepted([confirmed](const QString &) { confirmed(); })));
}

void CustomAlertView::ask(const QString &title, const QString &placeholder, Callback<const QString &> send)
{
    show(std::make_unique<CustomAlertView>(title, placeholder, Kind::Input, whenAccepted(std::move(send))));
}

CustomAlertView::CustomAlertView(const QString &title, const QString &message, Kind kind, Answer answer)
    : Popup(Style::Fade), m_answer(std::move(answer))
{
    const bool takesInput = kind == Kind::Input;
    double top = addTitle(title, takesInput ? ui::font(16) : ui::boldFont(17));
    top = takesInput ? addInput(message, top) : addMessage(message, top);
    top = addButtons(takesInput ? "发送" : "确定", top);

    card()->setBackgroundColor(theme::white);
    card()->setCornerRadius(5);
    card()->setSize({cardWidth, top});
    card()->setCenter({ui::screenWidth / 2, ui::screenHeight / 2 - 30});
}

void CustomAlertView::goBack()
{
    choose(cancelIndex);
}

void CustomAlertView::willShow()
{
    if (m_input)
        m_input->beginEditing();
}

double CustomAlertView::addTitle(const QString &title, const QFont &font)
{
    const double height = ui::textSize(title, font, cardWidth, 60).height();
    auto *label =
        card()->add<ui::Label>({0, 15, cardWidth, height}, title, font, textColor, Qt::AlignHCenter);
    label->setNumberOfLines(0);
    return label->bottom() + 15;
}

double CustomAlertView::addMessage(const QString &message, double top)
{
    if (message.isEmpty())
        return top;
    auto *label = card()->add<ui::Label>({15, top, cardWidth - 30, 45}, message, ui::font(15), textColor,
                                         Qt::AlignHCenter);
    label->setNumberOfLines(0);
    return label->bottom();
}

double CustomAlertView::addInput(const QString &placeholder, double top)
{
    m_input = card()->add<BaseTextView>({15, top, cardWidth - 30, 65}, ui::font(14));
    m_input->setWords(inputLimit);
    m_input->setPlaceholder(placeholder);
    m_input->setBackgroundColor(ui::rgb(0xF2F2F2, 0.8));
    return m_input->bottom() + 15;
}

double CustomAlertView::addButtons(const QString &rightTitle, double top)
{
    constexpr double half = cardWidth / 2;
    card()
        ->add<ui::Button>({0, top, half, buttonHeight}, "取消", ui::font(15), theme::lightText)
        ->onTap({this, [this] { choose(cancelIndex); }});
    card()
        ->add<ui::Button>({half, top, half, buttonHeight}, rightTitle, ui::font(15), ui::rgb(0x17C052))
        ->onTap({this, [this] { choose(acceptIndex); }});
    card()->add({0, top, cardWidth, 1}, ruleColor);
    card()->add({half - 0.5, top, 1, buttonHeight}, ruleColor);
    return top + buttonHeight;
}

void CustomAlertView::choose(int index)
{
    const QString text = m_input ? m_input->text() : QString();
    if (isDismissed() || (index == acceptIndex && text.size() > inputLimit))
        return;
    m_answer(index, text);
    if (m_input)
        m_input->endEditing();
    dismiss();
}
