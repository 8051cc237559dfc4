/*
 * Lays a card over a dimmed page after a payment and lets the reader pick a daily reading goal.
 * viewDidLoad makes a button for each entry of goals() and a confirm button that starts disabled;
 * choose records the goal and enables confirm, and confirm sends it and closes the page once the
 * reply succeeds. The buttons are kept in the order of goals(), which choose relies on to match
 * them by index.
 */
#include "payments/NewPaySuccessController.h"

#include "foundation/widgets/Messages.h"
#include "payments/PaymentRequests.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double cardWidth = 300;
constexpr double cardHeight = 400;

} // namespace

NewPaySuccessController::NewPaySuccessController(const route::NewPaySuccess &route)
    : m_planId(route.id), m_info(route.info)
{
    setNavigationBarHidden(true);
}

void NewPaySuccessController::viewDidLoad()
{
    setBackgroundColor(theme::clear);
    // The page starts clear so that the backdrop has something to fade in from, over a quarter of
    // a second.
    ui::animate(ui::Timing(0.25, ui::Timing::Curve::EaseIn), [this] { setBackgroundColor(theme::backdrop); });

    auto *card = add<ui::View>(
        {(width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight}, theme::white);
    card->setCornerRadius(10);

    auto *close = card->add<ui::Button>({cardWidth - 40, 8, 32, 32}, "pay_card_close");
    close->setAccessibleName("关闭");
    close->onTap({this, [this] { dismiss(); }});

    card->add<ui::ImageView>({(cardWidth - 56) / 2, 28, 56, 56}, "pay_success");
    card->add<ui::Label>({0, 94, cardWidth, 26}, "支付成功", ui::boldFont(19), theme::darkText,
                         Qt::AlignCenter);
    card->add<ui::Label>({20, 126, cardWidth - 40, 22}, m_info["plan_name"].text(), ui::font(15),
                         theme::darkText, Qt::AlignCenter);
    const QString start = m_info["plan_start_time"].text();
    // Without a start time the whole line stays blank, so that its caption never stands alone.
    card->add<ui::Label>({20, 150, cardWidth - 40, 18}, start.isEmpty() ? QString() : "开始时间：" + start,
                         ui::font(13), theme::lightText, Qt::AlignCenter);
    auto *desc = card->add<ui::Label>({24, 176, cardWidth - 48, 40}, m_info["pay_success_desc"].text(),
                                      ui::font(13), theme::greyText, Qt::AlignCenter);
    desc->setNumberOfLines(2);

    card->add<ui::Label>({0, 228, cardWidth, 20}, "给自己定一个每日阅读目标", ui::font(14), theme::darkText,
                         Qt::AlignCenter);
    const QStringList offered = goals();
    const double gap = 12;
    // The goals share the card's width less 20 on each side: three of them with two gaps of 12 get
    // (300 - 40 - 24) / 3, about 78.7 each. The division needs at least one goal on offer.
    const double buttonWidth = (cardWidth - 40 - gap * (offered.size() - 1)) / offered.size();
    for (int index = 0; index < offered.size(); ++index) {
        const QString &goal = offered[index];
        auto *button = card->add<ui::Button>({20 + index * (buttonWidth + gap), 260, buttonWidth, 36},
                                             goal + "分钟", ui::font(14), theme::greyText);
        button->setTitleColor(theme::white, ui::Button::Selected);
        button->setBorder(1, theme::line);
        button->setCornerRadius(18);
        // The goal is captured by value, since the reference points into a list that ends with
        // this method.
        button->onTap({this, [this, goal] { choose(goal); }});
        m_goalButtons.append(button);
    }

    m_confirm =
        card->add<ui::Button>({20, cardHeight - 70, cardWidth - 40, 44}, "确定", ui::font(17), theme::white);
    m_confirm->setBackgroundColor(theme::placeholderText);
    m_confirm->setCornerRadius(22);
    // Disabled until a goal is chosen, as there is no goal set beforehand that could be sent.
    m_confirm->setEnabled(false);
    m_confirm->onTap({this, &NewPaySuccessController::confirm});
}

// Each button is restyled on every choice, so the one chosen before loses its green without having
// to be remembered.
void NewPaySuccessController::choose(const QString &goal)
{
    m_goal = goal;
    const QStringList offered = goals();
    for (int index = 0; index < m_goalButtons.size(); ++index) {
        const bool chosen = offered[index] == goal;
        m_goalButtons[index]->setSelected(chosen);
        m_goalButtons[index]->setBackgroundColor(chosen ? theme::green : theme::white);
        m_goalButtons[index]->setBorder(1, chosen ? theme::green : theme::line);
    }
    // A goal can only be set on a plan. Without a plan id, which the default route allows, confirm
    // stays grey and disabled even after a choice.
    m_confirm->setEnabled(!m_planId.isEmpty());
    m_confirm->setBackgroundColor(m_planId.isEmpty() ? theme::placeholderText : theme::green);
}

void NewPaySuccessController::confirm()
{
    if (m_goal.isEmpty() || m_sending)
        return;
    // Stops a second tap from sending the goal twice. Only a failure clears it, so that the reader
    // can try again; after a success the page is closing and later taps stay without effect.
    m_sending = true;
    payments::setPlanGoal(m_planId, m_goal,
                          {this,
                           [this](const Value &) {
                               hud::showSuccess("目标已设定");
                               dismiss();
                           }},
                          {this, [this](const RequestFailure &) { m_sending = false; }});
}
