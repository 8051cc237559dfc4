/*
 * Lays out one label of equal width for each item and marks the selected one by its colour and a
 * sliding underline. Taps and calls from code meet in changeSelectedIndex(); only a tap goes on to
 * call tapped.
 */
#include "home/plans/MarkSelectedView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace {

constexpr double stripHeight = 40;
constexpr QColor selectedColor = ui::rgb(0x45D574);

} // namespace

MarkSelectedView::MarkSelectedView(const QStringList &items) : ui::View(theme::white)
{
    setFrame({0, 0, ui::screenWidth, stripHeight});
    // No items give a width of 0 instead of a division by zero; two items on a 375-wide screen get
    // 187.5 each.
    const double width = items.isEmpty() ? 0 : ui::screenWidth / double(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto *label = add<ui::Label>({i * width, 0, width, stripHeight}, items[i], ui::font(15),
                                     i == 0 ? selectedColor : theme::greyText, Qt::AlignCenter);
        label->setObjectName(QString::number(1000 + i));
        label->onTap({this, [this, i](QPointF) { tapHandler(i); }});
        m_labels.append(label);
    }
    m_underline = add<ui::View>({0, stripHeight - 1, width, 1}, selectedColor);
}

double MarkSelectedView::labelWidth() const
{
    return m_labels.isEmpty() ? 0 : width() / double(m_labels.size());
}

void MarkSelectedView::changeSelectedIndex(int index)
{
    if (index == m_selected || index < 0 || index >= m_labels.size())
        return;
    const double left = labelWidth() * index;
    ui::animate(0.25, [this, left] { m_underline->setLeft(left); });
    m_selected = index;
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setTextColor(i == index ? selectedColor : theme::greyText);
}

void MarkSelectedView::tapHandler(int index)
{
    if (index == m_selected)
        return;
    changeSelectedIndex(index);
    // The selection is already updated here, so a listener that answers by selecting the same
    // index returns at once.
    tapped(index);
}
