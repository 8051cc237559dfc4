/*
 * Makes a button for each item and a divider before each but the first. The look follows from
 * m_selected alone, which showSelection() applies to all the buttons. A tap sets the selection and
 * then tells m_changed.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Button.h"

namespace ui {

SegmentedControl::SegmentedControl(const QStringList &items, const QColor &tint)
    : View(theme::white), m_tint(tint)
{
    setCornerRadius(4, true);
    setBorder(1, tint);
    for (int i = 0; i < items.size(); ++i) {
        auto *item = add<Button>(Rect{}, items[i], ui::font(14), tint);
        item->setTitleColor(theme::white, Button::Selected);
        item->setObjectName(QString("segment_%1").arg(i));
        item->onTap({this, [this, i](QPointF) {
                         if (i == m_selected)
                             return;
                         // Set before the callback, so that selectedIndex() already gives the new
                         // item there.
                         setSelectedIndex(i);
                         m_changed(i);
                     }});
        m_items << item;
        if (i > 0)
            m_dividers << add<View>(Rect{}, tint);
    }
    showSelection();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // An index out of range keeps the old selection; -1 doesn't clear it.
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    showSelection();
}

void SegmentedControl::showSelection()
{
    for (int i = 0; i < m_items.size(); ++i) {
        m_items[i]->setSelected(i == m_selected);
        m_items[i]->setBackgroundColor(i == m_selected ? m_tint : theme::clear);
    }
}

void SegmentedControl::layoutSubviews()
{
    if (m_items.isEmpty())
        return;
    const double each = width() / m_items.size();
    for (int i = 0; i < m_items.size(); ++i) {
        m_items[i]->setFrame({i * each, 0, each, height()});
        // Centred on the seam: three items in 300 points put the dividers at 99.5 and 199.5.
        if (i > 0)
            m_dividers[i - 1]->setFrame({i * each - 0.5, 0, 1, height()});
    }
}

} // namespace ui
