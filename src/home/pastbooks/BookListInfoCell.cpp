/*
 * Measures and shows a plan's introduction. The table asks for the row's height before it fills
 * the cell, so heightFor and setInfo must build the same paragraph at the same width, or the text
 * would not fit its row.
 */
#include "home/pastbooks/BookListInfoCell.h"

#include "foundation/text/TextStyles.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double lineSpacing = 5;

QString textOf(const Value &info)
{
    const QString text = info["plan_desc"].text();
    return text.isEmpty() ? QString("暂无简介") : text;
}

bool hasArrow(const Value &info)
{
    return info["id"].text() != "1";
}

double textWidth(const Value &info)
{
    // With a screen of 375 the text gets 321 beside an arrow and 351 without one.
    return ui::screenWidth - 14 - (hasArrow(info) ? 40 : 10);
}

} // namespace

BookListInfoCell::BookListInfoCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_label = add<ui::Label>({14, 10, W - 54, 20}, QString(), ui::font(14), theme::darkText);
    m_label->setNumberOfLines(0);
    m_arrow = add<ui::ArrowView>({W - 40, 0, 40, 40}, "common_arrow");
    setFrame({0, 0, W, 0});
}

double BookListInfoCell::heightFor(const Value &info)
{
    if (info.isNull())
        return 0;
    return paragraphText(textOf(info), 14, theme::darkText, lineSpacing).size(textWidth(info)).height() + 30;
}

BookListInfoCell *BookListInfoCell::setInfo(const Value &info)
{
    if (info.isNull())
        return this;
    m_info = info;
    m_label->setText(paragraphText(textOf(info), 14, theme::darkText, lineSpacing));
    m_height = heightFor(info);
    m_arrow->setHidden(!hasArrow(info));
    // Called directly, because a new text needs new frames even when the cell's own size does not
    // change.
    layoutSubviews();
    return this;
}

void BookListInfoCell::layoutSubviews()
{
    // Takes back the 30 that heightFor added: a text 60 high makes a row of 90 and a label of 70,
    // from 10 down to 80.
    const double textHeight = std::max(0.0, m_height - 30);
    m_label->setFrame({14, 10, textWidth(m_info), textHeight + 10});
    m_arrow->setFrame({width() - 40, (height() - 40) / 2, 40, 40});
}
