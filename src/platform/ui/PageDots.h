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

    QSizeF sizeThatFits() const;

    QString shownValue() const override; // "2/5" on the second page of five.

protected:
    void draw(QPainter &painter) override;

private:
    QColor m_color;
    QColor m_currentColor;
    int m_count = 0;
    int m_current = 0;
    double m_diameter = 7;
    double m_gap = 9;
    bool m_hidesForSinglePage = false;
};

} // namespace ui
