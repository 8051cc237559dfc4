/*
 * Lays out one book as a cell: the cover at the left, three texts beside it and a thin vertical
 * line left of the cover. The constructor makes the subviews with empty frames, and setBookDic
 * then gives them frames, texts and the cover's address. Each call sets all of these anew, so a
 * cell can be filled again for another book.
 */
#include "growth/record/YueLiReadCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QDate>

YueLiReadCell::YueLiReadCell() : ui::View(theme::white)
{
    m_line = add<ui::View>(ui::Rect{}, theme::line);
    m_cover = add<ui::ImageView>(ui::Rect{});
    m_cover->setBackgroundColor(ui::rgb(0xEEEEEE));
    m_cover->setBorder(0.5, theme::line);
    m_title = add<ui::Label>(ui::Rect{}, QString(), ui::font(15), ui::rgb(0x333333));
    m_author = add<ui::Label>(ui::Rect{}, QString(), ui::font(13), ui::rgb(0x999999));
    m_period = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0xB2B2B2));
}

QString YueLiReadCell::periodText(const QString &start, const QString &end)
{
    const QDate from = QDate::fromString(start, "yyyy-MM-dd");
    const QDate to = QDate::fromString(end, "yyyy-MM-dd");
    if (!from.isValid() || !to.isValid())
        return {};
    return QString("共读时间：%1 - %2").arg(from.toString("MM月dd日"), to.toString("MM月dd日"));
}

YueLiReadCell *YueLiReadCell::setBookDic(const Value &book, QSizeF coverSize)
{
    // A cell that has no width yet is laid out to the screen's width.
    const double W = width() > 0 ? width() : ui::screenWidth;
    m_line->setFrame({22, 0, 0.5, coverSize.height() + 30});
    m_cover->setFrame({{44, 15}, coverSize});
    const double left = m_cover->right() + 15;
    m_title->setFrame({left, m_cover->top() - 10, W - 15 - left, 35});
    // The frames overlap: with the cover's top at 15, the title spans 5 to 40 and the author
    // starts at 30.
    m_author->setFrame({left, m_title->bottom() - 10, W - 15 - left, 34});
    m_period->setFrame({left, m_cover->bottom() + 5 - 22, W - 15 - left, 22});
    m_title->setText(book["book_title"].text());
    m_author->setText(book["author"].text());
    m_cover->setImageUrl(book["book_cover"].text());
    // A cell taken again for another book keeps nothing of the earlier book's period.
    const QString period = periodText(book["start_time"].text(), book["end_time"].text());
    ui::StyledText styled(period, {.font = ui::font(12), .color = ui::rgb(0xB2B2B2)});
    // The first five characters, "共读时间：", are drawn darker than the dates; an empty text has no
    // such range to style.
    if (!period.isEmpty())
        styled.setStyle(0, 5, {.font = ui::font(12), .color = ui::rgb(0x666666)});
    m_period->setText(styled);
    return this;
}
