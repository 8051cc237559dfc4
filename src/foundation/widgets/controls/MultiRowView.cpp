#include "foundation/widgets/controls/MultiRowView.h"

#include "platform/ui/Label.h"

MultiRowView::MultiRowView(std::optional<double> centerLine, double topFont, double bottomFont)
    : m_centerLine(centerLine), m_top(add<ui::Label>({0, 0, 0, topFont + 20}, "", ui::font(topFont),
                                                     ui::rgb(0x76E19B), Qt::AlignHCenter)),
      m_bottom(add<ui::Label>({0, 0, 0, bottomFont + 20}, "", ui::font(bottomFont), theme::lightText,
                              Qt::AlignHCenter))
{}

void MultiRowView::setTexts(const QString &top, const QString &bottom)
{
    m_top->setText(top);
    m_bottom->setText(bottom);
}

void MultiRowView::setTextColors(const QColor &top, const QColor &bottom)
{
    m_top->setTextColor(top);
    m_bottom->setTextColor(bottom);
}

void MultiRowView::layoutSubviews()
{
    const double line = m_centerLine.value_or(height() / 2);
    m_top->setFrame({0, line + 7 - m_top->height(), width(), m_top->height()});
    m_bottom->setFrame({0, line - 5, width(), m_bottom->height()});
}
