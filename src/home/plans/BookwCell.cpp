#include "home/plans/BookwCell.h"

#include "foundation/text/Format.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double margin = 14;
constexpr double textLeft = margin + 65 + 12;
constexpr double periodWidth = 70;

} // namespace

BookwCell::BookwCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_cover = add<ui::ImageView>({margin, margin, 65, 85});
    m_cover->setBackgroundColor(theme::background);
    m_cover->setBorder(0.5, theme::line);
    const double textWidth = W - textLeft - margin;
    m_title = add<ui::Label>({textLeft, margin + 2, textWidth - periodWidth, 22}, QString(), ui::font(17));
    m_author =
        add<ui::Label>({textLeft, margin + 30, textWidth, 16}, QString(), ui::font(12), theme::lightText);
    m_text = add<ui::Label>({textLeft, margin + 64, textWidth, 18}, QString(), ui::font(14), theme::greyText);
    m_period = add<ui::Label>({W - margin - periodWidth, margin + 4, periodWidth, 16}, QString(),
                              ui::font(12), theme::lightText, Qt::AlignRight);
    setFrame({0, 0, W, 116});
}

QString BookwCell::periodText(const ReadHistoryModel &book)
{
    return formatText("共读时间：%@至%@", book.start_time, book.end_time);
}

BookwCell *BookwCell::setModel(const ReadHistoryModel &book)
{
    m_book = book;
    m_cover->setImageUrl(book.book_cover, "common_morenfengmian");
    m_title->setText(book.book_title);
    m_author->setText(formatText("%@ 著", book.author));
    m_period->setText(book.qi);
    m_text->setText(periodText(book));
    return this;
}

void BookwCell::layoutSubviews()
{
    const double textWidth = width() - textLeft - margin;
    m_title->setWidth(textWidth - (m_period->text().isEmpty() ? 0 : periodWidth));
    m_author->setWidth(textWidth);
    m_text->setWidth(textWidth);
    m_period->setLeft(width() - margin - periodWidth);
}
