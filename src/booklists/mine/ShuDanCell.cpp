/*
 * Builds a book list row: layoutSubviews places the labels, the line and the optional chevron from
 * the row's width, while setModel only fills in content and can run again on the same row.
 */
#include "booklists/mine/ShuDanCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ShuDanCell::ShuDanCell() : View(theme::white)
{
    m_cover = add<ui::ImageView>({10, 10, 40, 56});
    m_cover->setBorder(ui::hairline, theme::line);
    m_name = add<ui::Label>(ui::Rect(), QString(), ui::font(17), theme::darkText);
    m_numbers = add<ui::Label>(ui::Rect(), QString(), ui::font(15), theme::lightText);
    m_bottomLine = add(ui::Rect(), theme::line);
}

void ShuDanCell::layoutSubviews()
{
    // The cover spans x 10 to 50, so the text starts at 65. The labels end 40 short of the right
    // edge; the chevron starts 23 from that edge, which leaves 17 between them.
    const double left = m_cover->right() + 15;
    m_name->setFrame({left, m_cover->top(), std::max(0.0, width() - 40 - left), 27});
    m_numbers->setFrame({left, m_cover->bottom() - 20, std::max(0.0, width() - 40 - left), 20});
    m_bottomLine->setFrame({left, height() - ui::hairline, std::max(0.0, width() - left), ui::hairline});
    if (m_arrow)
        m_arrow->setFrame({width() - 15 - 8, (height() - 17) / 2, 8, 17});
}

ShuDanCell *ShuDanCell::setModel(const ShuDanModel &model)
{
    m_model = model;
    m_name->setText(model.name);
    m_numbers->setText(QString("%1本").arg(model.book_count.isEmpty() ? "0" : model.book_count));
    m_cover->setImageUrl(model.cover_img, "bookPlaceholder");
    return this;
}

void ShuDanCell::hiddenBottomLine(bool hidden)
{
    m_bottomLine->setVisible(!hidden);
}

bool ShuDanCell::isBottomLineHidden() const
{
    return m_bottomLine->isHidden();
}

void ShuDanCell::showArrow()
{
    if (m_arrow)
        return;
    // Added with an empty frame, so the layout has to run at once to place it.
    m_arrow = add<ui::ImageView>(ui::Rect(), "shudanDetailRight");
    layoutSubviews();
}
