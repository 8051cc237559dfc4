/*
 * Shows one book pack as a row: badge, heading, title and a mark on fresh packs. The constructor
 * places everything for the screen's width, setBagModel fills in texts and pictures, and the
 * layout pass adjusts what depends on the row's real width. The pack is shared with the list, but
 * its values are read only in setBagModel, so a change to the pack shows once the model is set
 * again.
 */
#include "home/plans/ReadCell.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double badgeLeft = 15;
constexpr QSizeF badgeSize{31, 34};
constexpr double headingHeight = 55;
constexpr double titleHeight = 54;

} // namespace

ReadCell::ReadCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    // Added first, so it lies behind the other subviews and can be coloured alone for the
    // highlight.
    m_background = add<ui::View>({0, 0, W, rowHeight});
    m_badge = add<ui::ImageView>(
        {badgeLeft, (rowHeight - badgeSize.height()) / 2, badgeSize.width(), badgeSize.height()});
    m_badge->setTouches(Touches::Ignores);
    const double textLeft = m_badge->right() + 15;
    m_heading = add<ui::Label>({textLeft, 0, 0, headingHeight}, QString(), ui::font(15), ui::rgb(0x323232));
    m_title = add<ui::Label>({textLeft, rowHeight - titleHeight, W - 10 - textLeft, titleHeight}, QString(),
                             ui::font(14), ui::rgb(0x808080));
    m_newest = add<ui::ImageView>({W - 15 - 30, 20, 30, 14}, "book_newest");
    m_newest->setHidden(true);
    m_line = add<ui::View>({15, rowHeight - 0.5, W - 30, 0.5}, ui::rgb(0xF0F0F0));
    setFrame({0, 0, W, rowHeight});
}

QString ReadCell::badgeName(const BookBagModel &pack)
{
    // Anything but "1", an empty text included, counts as not checked in: time type "2" then gives
    // "book_moon_0".
    const QString checked = pack.is_qian == "1" ? "1" : "0";
    if (pack.time_type == "2")
        return "book_moon_" + checked;
    if (pack.time_type == "1")
        return "book_sun_" + checked;
    return "common_other_light";
}

ReadCell *ReadCell::setBagModel(const std::shared_ptr<BookBagModel> &pack)
{
    m_pack = pack;
    // A null pack is shown as a default one, so a reused row does not keep the previous pack's
    // texts.
    const BookBagModel shown = pack ? *pack : BookBagModel();
    m_title->setText(shown.title);
    m_heading->setText(shown.prefixTitle());
    // The heading is created with no width and takes that of its text here.
    m_heading->setWidth(m_heading->sizeThatFits().width());
    m_badge->setImage(badgeName(shown));
    m_newest->setHidden(shown.is_fresh != "1");
    return this;
}

void ReadCell::setHighlighted(bool highlighted)
{
    m_background->setBackgroundColor(highlighted ? ui::rgb(0xDADADA) : theme::clear);
}

void ReadCell::layoutSubviews()
{
    m_background->setFrame(bounds());
    m_line->setFrame({15, height() - 0.5, width() - 30, 0.5});
    // Keeps the mark's right edge 15 points inside the row: 375 - 15 - 30 = 330.
    m_newest->setLeft(width() - 15 - m_newest->width());
    m_title->setWidth(width() - 10 - m_title->left());
}
