/*
 * Builds the card over a dimmed backdrop, shows it on the key window and takes it away again. The
 * static show() returns the new view, so its opener can set goHomeBlock on it. Both buttons and
 * the back action end in hideHandler, which fades the card out and removes the view after the
 * fade.
 */
#include "home/plans/RestartPlanView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor dimmed = ui::rgb(0x000000, 0.7);
constexpr double cardTop = 155;

} // namespace

RestartPlanView::RestartPlanView() : DimmedCard(dimmed)
{
    const double W = ui::screenWidth;
    const double cardWidth = W - 76;
    // On a screen 375 wide the card is 299 by 279 points, 38 from each side.
    const double cardHeight = cardWidth - 20;
    setCard({(W - cardWidth) / 2, cardTop, cardWidth, cardHeight}, 3);
    ui::View *body = card();
    auto *picture = body->add<ui::ImageView>(body->bounds(), "restartPlan");
    picture->setContentMode(ui::ImageView::ContentMode::Center);
    // The picture takes 42% of the card, at most 120 points; the texts start below the uncapped
    // share, so on a large card the gap between them grows.
    picture->setFrame({0, 0, cardWidth, std::min(cardHeight * 0.42, 120.0)});

    double y = cardHeight * 0.42 + 8;
    // Captures y by reference and moves it down by each line's height, so the order of the calls
    // is the order on the card.
    const auto line = [&](const QString &text, const QFont &font, const QColor &colour, double lineHeight) {
        auto *label =
            body->add<ui::Label>({0, y, cardWidth, lineHeight}, text, font, colour, Qt::AlignCenter);
        y += lineHeight;
        return label;
    };
    line("~ 恭喜你 ~", ui::boldFont(24), ui::rgb(0xFE7277), 34);
    y += 6;
    line("你的计划已重启", ui::font(15), theme::darkText, 22);
    line("（将在共读首页展示）", ui::font(13), ui::rgb(0xA39999), 20);

    const double buttonWidth = std::min(150.0, cardWidth - 60);
    m_goHome = body->add<ui::Button>({(cardWidth - buttonWidth) / 2, cardHeight - 18 - 36, buttonWidth, 36},
                                     "去首页", ui::font(16), theme::white);
    m_goHome->setBackgroundColor(ui::rgb(0x13BF68));
    m_goHome->setCornerRadius(3, true);
    m_goHome->onTap({this, [this](QPointF) { goHomeHandler(); }});

    m_close = body->add<ui::Button>({cardWidth - 5 - 38, 5, 38, 38});
    m_close->setImage("book_check_b");
    // Leaves an 18-point picture in a 38-point button, which keeps the tap area larger than the
    // cross.
    m_close->setImageInsets({10, 10, 10, 10});
    m_close->setObjectName("book_check_b");
    m_close->onTap({this, [this](QPointF) { hideHandler(); }});
}

RestartPlanView *RestartPlanView::show()
{
    ui::Window &window = ui::keyWindow();
    auto *shown = window.add<RestartPlanView>(window.bounds());
    shown->dimIn(ui::Timing(0.2, ui::Timing::Curve::EaseIn));
    return shown;
}

void RestartPlanView::goHomeHandler()
{
    // Runs while the card is still up; the fade starts only after it returns.
    goHomeBlock();
    hideHandler();
}

void RestartPlanView::hideHandler()
{
    // A second tap or a back action during the fade must not start another one.
    if (isLeaving())
        return;
    dimOut(ui::Timing(0.15, ui::Timing::Curve::EaseOut), ui::rgb(0x000000, 0.1), 0.2,
           {this, [this] { removeFromSuperview(); }});
}
