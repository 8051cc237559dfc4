/*
 * Lays out one book with fixed measures: a 75 by 110 cover and, to its right, three labels stacked
 * from the top. The constructor makes the labels without frames, layoutSubviews() places them from
 * the current size, and setModel() copies the book before fill() puts it into the views.
 */
#include "home/channels/RecBookView.h"

#include "foundation/text/TextStyles.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double coverWidth = 75;
constexpr double coverHeight = 110;
constexpr double textLeft = coverWidth + 20;
constexpr double titleTop = 5;
constexpr double titleHeight = 20;
constexpr double authorGap = 5;
constexpr double authorHeight = 15;
constexpr double introGap = 20;

} // namespace

RecBookView::RecBookView()
{
    m_cover = add<ui::ImageView>({0, 0, coverWidth, coverHeight});
    m_cover->setBackgroundColor(ui::rgb(0xAAAAAA));
    m_cover->setBorder(0.5, ui::rgb(0xDCDCDC));
    m_title = add<ui::Label>({}, QString(), ui::font(17), ui::rgb(0x333333));
    m_author = add<ui::Label>({}, QString(), ui::font(12), ui::rgb(0x989898));
    m_intro = add<ui::Label>({}, QString(), ui::font(14), ui::rgb(0x666666));
    m_intro->setNumberOfLines(0);
    m_intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTouches(Touches::Passes);
}

void RecBookView::layoutSubviews()
{
    // A view narrower than 95 gets labels of width zero instead of a negative width.
    const double textWidth = std::max(0.0, width() - textLeft);
    m_title->setFrame({textLeft, titleTop, textWidth, titleHeight});
    m_author->setFrame({textLeft, m_title->bottom() + authorGap, textWidth, authorHeight});
    // The title ends at 25 and the author at 45, so the introduction starts at 65 and takes what
    // is left: 45 in a view 110 high.
    const double introTop = m_author->bottom() + introGap;
    m_intro->setFrame({textLeft, introTop, textWidth, std::max(0.0, height() - introTop)});
}

void RecBookView::setModel(const BookModel *model)
{
    if (model)
        m_model = *model;
    fill();
}

void RecBookView::fill()
{
    m_cover->setImageUrl(m_model.cover, "common_morenfengmian");
    m_title->setText(m_model.title);
    m_author->setText(m_model.author + " 著");
    m_intro->setText(paragraphText(m_model.intro, 14, ui::rgb(0x666666), 5));
}
