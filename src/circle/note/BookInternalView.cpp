/*
 * Draws a small card for a shared item, with a picture, an optional tag, a title and a
 * description, and opens the item on a tap. setData keeps the record and fills the labels, then
 * lays them out again because the title's place depends on the tag's width. open reads the kept
 * record and picks the screen by m_type.
 */
#include "circle/note/BookInternalView.h"

#include "foundation/emoji/EmojiManage.h"
#include "navigation/Router.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double pictureRight = 14 + 45;
const QColor tagGreen = ui::rgb(0x17C052);

} // namespace

BookInternalView::BookInternalView()
    : View(theme::white), m_picture(add<ui::ImageView>({14, 10, 45, 60})),
      m_tag(
          add<ui::Label>({pictureRight + 14, 15, 0, 15}, QString(), ui::font(11), tagGreen, Qt::AlignCenter)),
      m_title(add<ui::Label>({pictureRight + 29, 15, 0, 15}, QString(), ui::font(14), theme::darkText)),
      m_description(add<ui::Label>({pictureRight + 14, 35, 0, 40}, QString(), ui::font(12), theme::lightText))
{
    setCornerRadius(3);
    setBorder(0.5, theme::line);
    m_picture->setBackgroundColor(theme::line);
    m_picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_tag->setBorder(0.5, tagGreen);
    m_tag->setCornerRadius(3);
    m_description->setNumberOfLines(0);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setObjectName("share_card");
    onTap({this, [this] { open(); }});
}

void BookInternalView::setData(const Value &data)
{
    // A null record leaves the card as it was.
    if (data.isNull())
        return;
    m_data = data;
    const QString img = data["img"].text();
    // Clearing the image keeps a card that is filled again from showing the earlier item's
    // picture.
    if (img.isEmpty())
        m_picture->setImage(QString());
    else
        m_picture->setImageUrl(img);
    m_tag->setText(data["tag"].text());
    m_title->setText(data["title"].text());
    m_description->setText(
        EmojiManage::emojisWithString(data["description"].text(), 12, theme::lightText, 0));
    layoutSubviews();
}

void BookInternalView::layoutSubviews()
{
    const QString tag = m_tag->text();
    // The tag may take a third of the card at most, so that the title keeps some room. On a card
    // 300 wide with a 40 point tag text, the tag spans 73 to 118 and the title starts at 128 with
    // 172 points, ending at the card's edge.
    const double tagText = tag.isEmpty() ? 0 : std::min(m_tag->sizeThatFits().width(), width() / 3);
    m_tag->setHidden(tag.isEmpty());
    m_tag->setWidth(tag.isEmpty() ? 0 : tagText + 5);
    m_title->setLeft(pictureRight + 29 + tagText);
    // A card narrower than the fixed parts gives zero here, not a negative width.
    m_title->setWidth(std::max(0.0, width() - 88 - tagText));
    m_description->setWidth(std::max(0.0, width() - 73));
}

QString BookInternalView::shownText() const
{
    return m_title->text();
}

void BookInternalView::open() const
{
    // A type outside these four opens nothing; "h5" goes by the record's href and the others by
    // its id.
    const QString id = m_data["id"].text();
    if (m_type == "note")
        openRoute(route::NoteDetail{.id = id}, this);
    else if (m_type == "h5")
        openRoute(route::WebPage{.url = m_data["href"].text(), .addUserID = true}, this);
    else if (m_type == "bookList")
        openRoute(route::ShuDanDetail{.id = id}, this);
    else if (m_type == "pack")
        openRoute(route::BookPack{.id = id}, this);
}
