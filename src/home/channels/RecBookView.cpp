#include "home/channels/RecBookView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double textLeft = 95;

} // namespace

RecBookView::RecBookView()
    : m_cover(add<ui::ImageView>({0, 0, 75, 110})),
      m_title(add<ui::Label>({}, QString(), ui::font(17), ui::rgb(0x333333))),
      m_author(add<ui::Label>({}, QString(), ui::font(12), ui::rgb(0x989898))),
      m_intro(add<ui::Label>({}, QString(), ui::font(14), ui::rgb(0x666666)))
{
    setTouches(Touches::Passes);
    m_cover->setBackgroundColor(theme::line);
    m_cover->setBorder(0.5, ui::rgb(0xDCDCDC));
    m_intro->setNumberOfLines(0);
    m_intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (ui::View *view : std::initializer_list<ui::View *>{m_cover, m_title, m_author, m_intro})
        view->setTouches(Touches::Passes);
}

void RecBookView::setModel(const BookModel &book)
{
    m_model = book;
    m_cover->setImageUrl(book.cover, "common_morenfengmian");
    m_title->setText(book.title);
    m_author->setText(book.author + " 著");
    m_intro->setText(ui::StyledText(book.intro).setLineSpacing(5));
}

void RecBookView::layoutSubviews()
{
    const double textWidth = std::max(0.0, width() - textLeft);
    m_title->setFrame({textLeft, 5, textWidth, 20});
    m_author->setFrame({textLeft, m_title->bottom() + 5, textWidth, 15});
    const double introTop = m_author->bottom() + 20;
    m_intro->setFrame({textLeft, introTop, textWidth, std::max(0.0, height() - introTop)});
}
