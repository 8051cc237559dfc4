/*
 * Stacks two centred labels, a large quantity over a small caption, placed by layoutSubviews from
 * the current width.
 */
#include "growth/record/YueLiView.h"

#include "growth/GrowthRules.h"
#include "platform/ui/Label.h"

YueLiView::YueLiView()
{
    m_top = add<ui::Label>(ui::Rect{}, QString(), ui::font(35), ui::rgb(0x333333), Qt::AlignCenter);
    m_bottom = add<ui::Label>(ui::Rect{}, QString(), ui::font(13), ui::rgb(0x999999), Qt::AlignCenter);
}

void YueLiView::layoutSubviews()
{
    m_top->setFrame({0, 15, width(), 60});
    // The upper label ends at 75, so this one starts at 60, overlapping its empty lower part.
    m_bottom->setFrame({0, m_top->bottom() - 15, width(), 43});
}

void YueLiView::fillQuantity(const QString &quantity, const QString &unit)
{
    m_top->setText(growth::tileQuantity(quantity));
    m_bottom->setText(unit);
}
