/*
 * Fills one reusable row with a record whose kind was set beforehand, and places its three views
 * to suit. setType only stores the kind; setInfo reads it to pick the fonts, the picture's shape
 * and the record's keys, then lays the row out. A kind outside the enum hides the three views.
 */
#include "writing/search/ASimpleCell.h"

#include "foundation/text/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "writing/search/SearchRules.h"

namespace {

struct RowLook {
    double picture;
    double spacing;
};

// Gives the picture's width and the margin above and below it. The picture's height isn't here,
// because it follows from the row's height.
RowLook lookOf(int type)
{
    switch (type) {
    case ASimpleCell::PublicBook:
        return {60, 15};
    case ASimpleCell::Plan:
        return {50, 10};
    default:
        return {40, 10};
    }
}

} // namespace

ASimpleCell::ASimpleCell() : ui::View(theme::white)
{
    m_avatarView = add<ui::ImageView>(ui::Rect{});
    m_avatarView->setBackgroundColor(theme::background);
    m_nameLabel = add<ui::Label>({}, QString(), ui::font(14), ui::rgb(0x333333));
    m_descLabel = add<ui::Label>({}, QString(), ui::font(12), ui::rgb(0xB2B2B2));
}

ASimpleCell *ASimpleCell::setType(int type)
{
    m_type = type;
    return this;
}

ASimpleCell *ASimpleCell::setInfo(const Value &info)
{
    // A null record leaves the row as it was, its former texts included.
    if (info.isNull())
        return this;
    m_info = info;
    const bool shown = m_type >= User && m_type <= Plan;
    // Switched both ways, as a reused row may have been hidden under its last kind.
    for (ui::View *view : {static_cast<ui::View *>(m_avatarView), static_cast<ui::View *>(m_nameLabel),
                           static_cast<ui::View *>(m_descLabel)})
        view->setHidden(!shown);
    if (!shown)
        return this;
    const bool large = m_type >= PublicBook;
    m_nameLabel->setFont(ui::font(large ? 18 : 14));
    m_descLabel->setFont(ui::font(large ? 15 : 12));
    // Users and groups have pictures 40 wide; in a row 60 high they are 40 high too, and the
    // radius of 20 makes a circle.
    m_avatarView->setCornerRadius(m_type <= Group ? 20 : 0, m_type <= Group);
    m_avatarView->setBorder(m_type == PublicBook ? 0.5 : 0, theme::line);
    switch (m_type) {
    case User:
        m_avatarView->setImageUrl(info["avatar"].text(), "common_morentouxiang");
        m_nameLabel->setText(info["name"].text());
        m_descLabel->setText(info["intro"].text());
        break;
    case Group:
        m_avatarView->setImageUrl(info["group_img"].text(), "session_head-protrait");
        m_nameLabel->setText(info["group_name"].text());
        m_descLabel->setText(formatText("%@人", info["join_nums"].text()));
        break;
    case PublicBook:
        m_avatarView->setImageUrl(info["image"].text());
        m_nameLabel->setText(search::highlightedTitle(info["mu_title"].text(), info["mu_key"].text()));
        m_descLabel->setText(search::bookDescription(info));
        break;
    case BookList:
        m_avatarView->setImageUrl(info["cover_img"].text());
        m_nameLabel->setText(search::highlightedTitle(info["mu_title"].text(), info["mu_key"].text()));
        m_descLabel->setText(formatText("%@本 %@ %@人收藏", info["book_count"].text(), info["user"].text(),
                                        info["fav_count"].text()));
        break;
    case Plan: {
        const QString picture = info["plan_img"].text();
        // A plan without a picture of its own borrows the avatar in user_data.
        m_avatarView->setImageUrl(picture.isEmpty() ? info["user_data"]["avatar"].text() : picture);
        m_nameLabel->setText(search::highlightedTitle(info["mu_title"].text(), info["mu_key"].text()));
        m_descLabel->setText(info["plan_desc"].text());
        break;
    }
    default:
        break;
    }
    // Called directly because the frames depend on the kind, and a reused row may change its kind
    // without changing its size.
    layoutSubviews();
    return this;
}

void ASimpleCell::layoutSubviews()
{
    const RowLook look = lookOf(m_type);
    const double pictureHeight = height() - 2 * look.spacing;
    m_avatarView->setFrame({14, look.spacing, look.picture, pictureHeight});
    const double left = m_avatarView->right() + 10;
    const double textWidth = width() - left - 14;
    double titleTop = m_avatarView->top();
    // In a user's row 60 high the picture spans 10 to 50, so the title takes 10 to 30 and the
    // description 30 to 50.
    double descTop = m_avatarView->bottom() - 20;
    if (m_type == PublicBook) {
        titleTop += 12.5;
        descTop -= 10;
    }
    m_nameLabel->setFrame({left, titleTop, textWidth, 20});
    m_descLabel->setFrame({left, descTop, textWidth, 20});
}
