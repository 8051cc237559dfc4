/*
 * Builds, shows and removes panels that lie over other views. A Hud fills its host and holds a
 * panel, whose symbol and text are added first, then stacked and measured, and centred once the
 * Hud has its frame. The view tree owns a Hud, and dismiss() fades the panel before it takes the
 * whole Hud out. A toast shares the text, stacking and fading helpers but is a plain view in the
 * window that leaves by a timer.
 */
#include "platform/ui/Hud.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Window.h"

#include <QPainter>

namespace ui {
namespace {

constexpr QColor panelColor = rgb(0x000000, 0.8);
constexpr double fadeSeconds = 0.2;
constexpr double symbolSide = 37;
constexpr double widestText = 260;
constexpr int mostLines = 8;

Label *addText(View &panel, const QString &text, const QFont &font)
{
    auto *label = panel.add<Label>({}, text, font, theme::white, Qt::AlignHCenter);
    label->setNumberOfLines(mostLines);
    const QSizeF needed = label->sizeThatFits(widestText);
    // Rounded up, as a label narrower than its text needs could wrap or cut it.
    label->setSize({std::ceil(needed.width()), std::ceil(needed.height())});
    return label;
}

// Stacks the panel's subviews in its middle and makes it just large enough.
void wrapAroundSubviews(View &panel, QSizeF padding)
{
    constexpr double gap = 8;
    double width = 0;
    double top = padding.height();
    for (View *part : panel.subviews()) {
        // With vertical padding 20, a symbol 37 high and a text 18 high lie at 20 and 65, and
        // `top` ends at 91. The height is then 91 - 8 + 20 = 103, the last gap being taken off
        // again.
        part->setTop(top);
        top = part->bottom() + gap;
        width = std::max(width, part->width());
    }
    panel.setSize({width + 2 * padding.width(), top - gap + padding.height()});
    // Centring needs the final width, which is known after the first pass.
    for (View *part : panel.subviews())
        part->setCenterX(panel.width() / 2);
}

void fadeIn(View &view)
{
    view.setAlpha(0);
    animate(fadeSeconds, [&] { view.setAlpha(1); });
}

// Fades `shown` and then removes `removed`, which is the same view or holds it.
void fadeAway(View *shown, View *removed)
{
    animate(fadeSeconds, [=] { shown->setAlpha(0); }, {removed, &View::removeFromSuperview});
}

} // namespace

class Hud::Ring : public View
{
public:
    void setFraction(double fraction)
    {
        // Values above 1 become 1. Negative ones become 0, and so does NaN, since it fails the
        // comparison.
        m_fraction = fraction > 0 ? std::min(fraction, 1.0) : 0;
        update();
    }

    QString shownValue() const override { return QString::number(qRound(m_fraction * 100)) + '%'; }

protected:
    void draw(QPainter &painter) override
    {
        // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 90 degrees with a negative span makes the ring fill clockwise from the top:
        // a fraction of 0.25 spans -1440.
        constexpr int degree = 16;
        // Half of the pen's width of 3 falls outside the circle, so the inset of 2 keeps the
        // stroke within the bounds.
        const QRectF circle = bounds().adjusted(2, 2, -2, -2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(rgb(0xFFFFFF, 0.25), 3));
        painter.drawEllipse(circle);
        painter.setPen(QPen(theme::white, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(circle, 90 * degree, -qRound(m_fraction * 360 * degree));
    }

private:
    double m_fraction = 0;
};

Hud::Hud(Mode mode, const QString &text, const QString &iconName) : m_mode(mode), m_panel(add({}, panelColor))
{
    setTouches(mode == Mode::Busy ? Touches::Takes : Touches::Ignores);
    m_panel->setCornerRadius(8);
    // The symbol must come before the text: parts are stacked in the order they were added, and
    // addSymbol() reports success by whether the panel has any subview.
    const bool hasSymbol = addSymbol(iconName);
    if (!text.isEmpty())
        addText(*m_panel, text, ui::font(15));
    wrapAroundSubviews(*m_panel, {20, hasSymbol ? 20.0 : 14.0});
    // With neither part the panel would still show as a small box made of padding.
    m_panel->setHidden(!hasSymbol && text.isEmpty());
}

Hud *Hud::show(View *host, Mode mode, const QString &text, const QString &iconName)
{
    View &parent = host ? *host : keyWindow();
    // The constructor is private, so std::make_unique cannot be used. The parent takes ownership,
    // and the returned pointer is valid until the Hud is removed.
    Hud *hud = parent.add(std::unique_ptr<Hud>(new Hud(mode, text, iconName)));
    // The frame comes first because the panel is centred in the bounds that it gives.
    hud->setFrame(parent.bounds());
    hud->m_panel->setCenter(hud->bounds().center());
    fadeIn(*hud->m_panel);
    return hud;
}

void Hud::hideFor(View *host)
{
    const QList<View *> views = (host ? *host : keyWindow()).subviews();
    // Later subviews lie on top, so the search runs backwards.
    for (auto view = views.crbegin(); view != views.crend(); ++view) {
        auto *hud = dynamic_cast<Hud *>(*view);
        // Progress ones are found as well as busy ones, while texts are passed over. One that is
        // still fading out is skipped, so a second call reaches the next below it.
        if (hud && hud->m_mode != Mode::Text && !hud->m_dismissed)
            return hud->dismiss();
    }
}

void Hud::setProgress(double fraction)
{
    // There is a ring in Progress mode alone; in the others the call does nothing.
    if (m_ring)
        m_ring->setFraction(fraction);
}

void Hud::dismiss(double afterSeconds)
{
    // The delayed call comes back without a delay, and does nothing if the Hud was dismissed in
    // the meantime.
    if (afterSeconds > 0)
        return Clock::after(afterSeconds, {this, [this] { dismiss(); }});
    if (std::exchange(m_dismissed, true))
        return;
    // Touches go through to the host as soon as the fade starts, not when it ends.
    setTouches(Touches::Ignores);
    fadeAway(m_panel, this);
}

bool Hud::addSymbol(const QString &iconName)
{
    const Rect frame(0, 0, symbolSide, symbolSide);
    // Busy and Progress take their own symbol and ignore `iconName`.
    if (m_mode == Mode::Busy)
        m_panel->add<Spinner>(frame, theme::white)->startAnimating();
    else if (m_mode == Mode::Progress)
        m_ring = m_panel->add<Ring>(frame);
    else if (!iconName.isEmpty())
        m_panel->add<ImageView>({QPointF(), imageSize(iconName)}, iconName);
    return !m_panel->subviews().isEmpty();
}

void showToast(const QString &text, double seconds)
{
    if (text.isEmpty())
        return;
    Window &window = keyWindow();
    View *toast = window.add({}, panelColor);
    toast->setTouches(View::Touches::Ignores);
    toast->setCornerRadius(6);
    addText(*toast, text, font(14));
    wrapAroundSubviews(*toast, {14, 9});
    // Placed after wrapping, because centre and bottom depend on the final size.
    toast->setCenterX(window.width() / 2);
    toast->setBottom(window.height() - tabBarHeight - 30);
    fadeIn(*toast);
    // The time counts from the start of the fade in: with 2 seconds, the toast begins to fade at 2
    // and is gone at about 2.2.
    Clock::after(seconds, {toast, [toast] { fadeAway(toast, toast); }});
}

} // namespace ui
