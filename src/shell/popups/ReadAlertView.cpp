/*
 * Shows a reminder card over the key window. The constructor only stores texts and picks the
 * picture and heading; show() gives the view its size and then calls build(), which lays out the
 * card from it. Either button goes to buttonPressed(), which starts the closing animation, reports
 * the button's index and has the view removed when the animation ends.
 */
#include "shell/popups/ReadAlertView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

constexpr QColor ruleGreen = ui::rgb(0x02A352);
// Sizes are given for a screen of 375 by 667 and scaled to the real one.
constexpr double designWidth = 375;
constexpr double designHeight = 667;
constexpr double textBand = 60;

} // namespace

ReadAlertView::ReadAlertView(int style, const QString &title, const QString &leftButtonTitle,
                             const QString &rightButtonTitle)
    : View(ui::rgb(0x000000, 0.5)), m_title(title), m_leftTitle(leftButtonTitle),
      m_rightTitle(rightButtonTitle),
      m_imageName(style == 0 ? "ReadAlertImg_morning" : "ReadAlertImg_afternoon"),
      m_heading(style == 0 ? "Tavro共读·早读提醒" : "Tavro共读·晚读提醒")
{}

ui::StyledText ReadAlertView::lineSpacingString(const QString &text)
{
    if (text.isEmpty())
        return {};
    ui::StyledText styled(text, {.font = ui::font(14), .color = ui::rgb(0x666666)});
    styled.setLineSpacing(10);
    return styled;
}

// The order matters: the frame comes first because build() computes every position from width()
// and height(). The raw pointer is taken from add(), as the unique_ptr is empty after the move.
ReadAlertView *ReadAlertView::show(std::unique_ptr<ReadAlertView> alert)
{
    ui::Window &window = ui::keyWindow();
    alert->setFrame(window.bounds());
    ReadAlertView *shown = window.add(std::move(alert));
    shown->build();
    return shown;
}

void ReadAlertView::build()
{
    const double W = width();
    const double H = height();
    const double pictureHeight = H * 140 / designHeight;
    const double buttonHeight = H * 53 / designHeight;
    // Margins of 21 on both sides: a width of 375 gives a card of 333. The card's top also scales
    // with the width, while the picture and the buttons scale with the height.
    const double cardWidth = W - 2 * W * 21 / designWidth;

    // The height is 0 for now, since it depends on the text measured below.
    m_card = add({W * 21 / designWidth, W * 160 / designWidth, cardWidth, 0}, theme::white);
    m_card->setCornerRadius(11, true);

    auto *picture = m_card->add<ui::ImageView>({0, 0, cardWidth, pictureHeight}, m_imageName);
    picture->setBackgroundColor(theme::white);
    picture->setContentMode(ui::ImageView::ContentMode::Fill);
    m_card->add<ui::Label>({0, 0, cardWidth, 82}, m_heading, ui::font(17), theme::black, Qt::AlignCenter);

    auto *text = m_card->add<ui::Label>({0, pictureHeight, cardWidth, 0}, QString(), ui::font(14),
                                        ui::rgb(0x666666), Qt::AlignCenter);
    text->setBackgroundColor(theme::white);
    text->setNumberOfLines(0);
    text->setText(lineSpacingString(m_title));
    // An empty title is not measured and counts as 0, which leaves just the band of 60 between
    // picture and buttons.
    const double fitted = m_title.isEmpty() ? 0 : text->sizeThatFits(cardWidth).height();
    text->setHeight(fitted + textBand);

    const double buttonsTop = text->bottom();
    m_card->add({0, buttonsTop - 0.5, cardWidth, 0.5}, ruleGreen);
    const QStringList titles{m_leftTitle, m_rightTitle};
    for (int index = 0; index < 2; ++index) {
        // Each button gives up a quarter point at the middle: in a card of 333 they span 0 to
        // 166.25 and 166.75 to 333, and the green divider fills the half point between them.
        auto *button = m_card->add<ui::Button>(
            {index == 0 ? 0 : cardWidth / 2 + 0.25, buttonsTop, cardWidth / 2 - 0.25, buttonHeight},
            titles[index], ui::font(17), ruleGreen);
        button->onTap({this, [this, index] { buttonPressed(index); }});
    }
    m_card->add({(cardWidth - 0.5) / 2, buttonsTop, 0.5, buttonHeight}, ruleGreen);
    // At the design size, a text 50 high gives 140 + 50 + 60 + 53 = 303.
    m_card->setHeight(pictureHeight + fitted + textBand + buttonHeight);

    m_card->setScale(0.8);
    ui::animate(ui::Timing::spring(0.75, 0.5, 1), [this] { m_card->setScale(1); });
}

void ReadAlertView::buttonPressed(int index)
{
    // The buttons can still be pressed while the alert fades; the flag keeps the callback to one
    // call.
    if (m_closing)
        return;
    m_closing = true;
    ui::animate(0.25,
                [this] {
                    setBackgroundColor(ui::rgb(0x000000, 0.1));
                    m_card->setScale(0.9);
                    m_card->setAlpha(0.3);
                },
                {this, [this] { removeFromSuperview(); }});
    m_pressed(index);
}
