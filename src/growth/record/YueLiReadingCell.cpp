/*
 * Draws one month as a timeline entry: a green dot, a line under it, the month's title and a
 * sideways strip of covers with book titles. setBooks rebuilds the strip and keeps the books and
 * the cover size, and tapAt later uses both to turn a tap's position into a book for TapBookBlock.
 */
#include "growth/record/YueLiReadingCell.h"

#include "growth/GrowthRules.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

YueLiReadingCell::YueLiReadingCell() : ui::View(theme::white)
{
    auto *dot = add<ui::View>({19, 5, 7, 7}, theme::green);
    dot->setCornerRadius(3.5);
    m_line = add<ui::View>(ui::Rect{}, theme::line);
    m_month = add<ui::Label>(ui::Rect{});
    m_strip = add<ui::ScrollView>(ui::Rect{});
    m_strip->setShowsScrollIndicator(false);
    m_strip->setBounces(false);
    // One handler on the content serves the whole strip, so covers and titles are set to ignore
    // touches.
    m_strip->content()->onTap({this, [this](QPointF point) { tapAt(point.x()); }});
}

YueLiReadingCell *YueLiReadingCell::setBooks(const List &books, QSizeF coverSize, bool isLast)
{
    const double W = width() > 0 ? width() : ui::screenWidth;
    m_books = books;
    m_cover = coverSize;
    const double cellHeight = coverSize.height() + 84;
    // The line starts at 17, 5 below the dot, and runs to the cell's bottom; the last cell gets a
    // stub of 10.
    m_line->setFrame({22, 5 + 7 + 5, 0.5, isLast ? 10 : cellHeight - 17});
    m_month->setFrame({19 + 7 + 18, 0, W - 15 - 44, 19});
    m_month->setText(growth::styledMonthTitle(books.value(0)["stime"].text()));
    m_strip->setFrame({44, 34, W - 16 - 44, coverSize.height() + 32});
    m_strip->content()->removeAllSubviews();
    const int count = int(books.size());
    for (int index = 0; index < count; ++index) {
        const double x = index * (coverSize.width() + 10);
        auto *cover = m_strip->content()->add<ui::ImageView>({{x, 0}, coverSize});
        cover->setBackgroundColor(ui::rgb(0xEEEEEE));
        cover->setBorder(0.5, theme::line);
        cover->setTouches(Touches::Ignores);
        cover->setImageUrl(books[index]["book_cover"].text());
        auto *title = m_strip->content()->add<ui::Label>({x, coverSize.height(), coverSize.width(), 32},
                                                         books[index]["book_title"].text(), ui::font(12),
                                                         ui::rgb(0x666666), Qt::AlignCenter);
        title->setTouches(Touches::Ignores);
    }
    m_strip->setContentSize({count * coverSize.width() + (count * 10 - 10), coverSize.height() + 32});
    return this;
}

void YueLiReadingCell::tapAt(double x)
{
    // Before setBooks the size is a default QSizeF, whose width is -1, so a tap does nothing.
    if (m_cover.width() <= 0 || x < 0)
        return;
    // The gap of 10 belongs to the cover on its left: with covers 90 wide, 95 gives index 0 and
    // 100 gives index 1.
    const int index = int(x / (m_cover.width() + 10));
    if (index < m_books.size())
        TapBookBlock(m_books[index]);
}
