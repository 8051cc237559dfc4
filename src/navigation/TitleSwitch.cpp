/*
 * Two buttons share one selection: a tap goes through select(), which restyles the titles, calls
 * the owner's callback and then moves the line.
 */
#include "navigation/TitleSwitch.h"

#include "platform/ui/Button.h"

#include <QPointer>

TitleSwitch::TitleSwitch(const QString &leftTitle, const QString &rightTitle, bool selectsRight,
                         Callback<bool> onSwitch)
    : m_onSwitch(std::move(onSwitch)), m_left(addTitle(leftTitle, true)),
      m_right(addTitle(rightTitle, false)), m_underline(add({0, 37, 45, 2}, theme::green))
{
    // The constructor marks and underlines directly, so the callback does not run for the initial
    // selection.
    setSize({150, 44});
    m_underline->setTouches(Touches::Ignores);
    mark(!selectsRight);
    underline(!selectsRight);
}

void TitleSwitch::select(bool left)
{
    // A tap on the title that is already selected ends here, so the callback hears of changes
    // only.
    if (m_left->isSelected() == left)
        return;
    mark(left);
    // The screen changes its content first; the underline follows once it has.
    const QPointer<TitleSwitch> alive(this);
    // The callback may destroy this view, which is why the line moves only if the guard still
    // holds.
    m_onSwitch(left);
    if (alive)
        underline(left);
}

ui::Button *TitleSwitch::addTitle(const QString &title, bool left)
{
    auto *button = add<ui::Button>({left ? 0 : 90, 0, 60, 44}, title, ui::font(18), theme::greyText);
    button->setTitleColor(theme::green, ui::Button::Selected);
    button->onTap({this, [this, left] { select(left); }});
    return button;
}

void TitleSwitch::mark(bool left)
{
    ui::Button *selected = left ? m_left : m_right;
    for (ui::Button *button : {m_left, m_right}) {
        button->setSelected(button == selected);
        button->setFont(button == selected ? ui::boldFont(18) : ui::font(18));
    }
}

void TitleSwitch::underline(bool left)
{
    m_underline->setCenterX((left ? m_left : m_right)->centerX());
}
