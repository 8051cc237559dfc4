// A centred row of dots, one for each page, that marks the current one.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class PageDots : public View
{
public:
    explicit PageDots(const QColor &color = rgb(0xFFFFFF, 0.4), const QColor &currentColor = theme::white);

    int numberOfPages() const { return m_count; }
    int currentPage() const { return m_current; }
    void setNumberOfPages(int count);
    void setCurrentPage(int page); // Kept within the pages.
    // A soft shadow under each dot, which keeps light dots visible over light pictures. The dots'
    // size then leaves room for it on both sides.
    void setDotShadow(const QColor &color, QPointF offset, double radius);

    QSizeF sizeThatFits() const;

    QString shownValue() const override; // "2/5" on the second page of five.

protected:
    void draw(QPainter &painter) override;

private:
    void drawShadows(QPainter &painter, QRectF dot) const;

    QColor m_color;
    QColor m_currentColor;
    int m_count = 0;
    int m_current = 0;
    double m_diameter = 7;
    double m_gap = 9;
    bool m_hidesForSinglePage = false;
    QColor m_shadowColor = theme::clear;
    QPointF m_shadowOffset;
    double m_shadowRadius = 0;
};

} // namespace ui
