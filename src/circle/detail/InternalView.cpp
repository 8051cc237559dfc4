/*
 * Shows a note as a card with an optional square picture and a box holding the author and the
 * text. The frames are worked out in setData from the view's width at that moment, so the width
 * has to be set before the data. The data is kept for the tap, which opens the note.
 */
#include "circle/detail/InternalView.h"

#include "foundation/emoji/EmojiManage.h"
#include "foundation/text/Format.h"
#include "navigation/Router.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double side = 80;

} // namespace

InternalView::InternalView()
    : m_image(add<ui::ImageView>({14, 0, side, side})),
      m_box(add<ui::View>({14, 0, 0, side}, theme::background)),
      m_title(m_box->add<ui::Label>({10, 10, 0, 20}, QString(), ui::font(15), theme::lightText)),
      m_text(m_box->add<ui::Label>({10, 35, 0, 40}))
{
    m_image->setBackgroundColor(theme::line);
    m_image->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_image->setCornerRadius(0, true);
    m_text->setNumberOfLines(0);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    onTap({this, [this](QPointF) {
               // Read at the time of the tap, so the card opens the note it shows now; without an
               // id nothing opens.
               const QString id = m_data["note_id"].text();
               if (!id.isEmpty())
                   openRoute(route::NoteDetail{.id = id}, this);
           }});
}

void InternalView::setData(const Value &data)
{
    if (data.isNull())
        return;
    m_data = data;
    const QString img = data["img"].text();
    const bool pictured = !img.isEmpty();
    m_image->setHidden(!pictured);
    if (pictured) {
        m_image->setImageUrl(img);
        // The 108 is 14 on each side and the picture's 80. At a width of 375 the box gets 267
        // beside a picture and 347 without one; the max keeps a narrow view from giving a negative
        // width.
        m_box->setFrame({m_image->right(), 0, std::max(0.0, width() - 108), side});
    } else {
        m_box->setFrame({14, 0, std::max(0.0, width() - 28), side});
    }
    const double textWidth = std::max(0.0, m_box->width() - 20);
    m_title->setFrame({10, 10, textWidth, 20});
    m_title->setText(formatText("@%@", data["name"].text()));
    m_text->setFrame({10, m_title->bottom() + 5, textWidth, 40});
    m_text->setText(EmojiManage::emojisWithString(data["share_content"].text(), 12, theme::lightText, 5));
}
