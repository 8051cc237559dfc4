/*
 * The style picks how the card comes in and leaves. enter() runs once the pop-up is in its host;
 * dismiss() animates the way out and then removes it, and its flag makes later calls do nothing
 * and turns backdrop taps away.
 */
#include "platform/ui/Popup.h"

#include "platform/ui/Animation.h"

namespace ui {

namespace {
constexpr double duration = 0.25;
}

Popup::Popup(Style style, const QColor &backdrop)
    : m_style(style), m_backdrop(backdrop), m_card(add({}, theme::white))
{
    setFrame(screenBounds());
    if (style == Style::Sheet) {
        m_card->setWidth(screenWidth);
        onTap({this, [this] { goBack(); }});
    }
}

void Popup::enter()
{
    keyWindow().endEditing();
    setFrame(superview()->bounds());
    // The host's size is known by now, and the card can still be sized: a sheet slides up by its
    // height below.
    willShow();

    if (m_style == Style::Sheet) {
        m_card->setOrigin({(width() - m_card->width()) / 2, height()});
        animate({duration, Timing::Curve::EaseOut}, [&] { m_card->setBottom(height()); });
    } else if (m_style == Style::Spring) {
        m_card->setScale(0.8);
        animate(Timing::spring(0.75, 0.5, 1), [&] { m_card->setScale(1); });
    } else {
        m_card->setAlpha(0);
        animate(duration, [&] { m_card->setAlpha(1); });
    }
    animate(duration, [&] { setBackgroundColor(m_backdrop); });
}

void Popup::dismiss(Callback<> done)
{
    if (std::exchange(m_dismissed, true))
        return;
    // Buttons on the card must not act while it fades or slides away.
    for (View *subview : subviews())
        subview->setTouches(Touches::Ignores);
    if (isAncestorOf(keyWindow().focusWidget()))
        keyWindow().endEditing();

    const auto leave = [this] {
        setBackgroundColor(theme::clear);
        if (m_style == Style::Sheet)
            return m_card->setTop(height());
        m_card->setAlpha(0);
        if (m_style == Style::Spring)
            m_card->setScale(0.9);
    };
    // `done` runs while the pop-up still exists; removing it comes last, as nothing of it may be
    // used afterwards.
    const auto finish = [this, done = std::move(done)] {
        done();
        removeFromSuperview();
    };
    animate(duration, leave, {this, finish});
}

void Popup::goBack()
{
    if (m_style == Style::Sheet)
        dismiss();
}

bool Popup::acceptsTapAt(QPointF point) const
{
    return !m_dismissed && !m_card->frame().contains(point);
}

} // namespace ui
