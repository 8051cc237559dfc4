/*
 * Builds one comment row in two steps: fill() puts the record into the avatar, name, flag and text
 * or picture, and place() then works out frames from the row's size and the name's measured width.
 * show() runs both, while a layout pass runs place() alone, so a resize sets no contents again.
 * The record's type and message kind, compared as text, decide what is visible.
 */
#include "live/views/MovieCell.h"

#include "live/MovieModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double avatarLeft = 15;
constexpr double avatarSide = 35;
// 15 + 35 + 12 = 62, so the text and the picture start 12 to the right of the avatar.
constexpr double contentLeft = avatarLeft + avatarSide + 12;
constexpr double contentTop = 32;
constexpr double textRight = 45;
constexpr double pictureRight = 60;
constexpr double bottomMargin = 11;

} // namespace

RoleFlag roleFlag(const QString &type)
{
    if (type == "1")
        return {"主持人", ui::rgb(0xF45C5C)};
    if (type == "2")
        return {"分享人", ui::rgb(0x3ED186)};
    return {};
}

// An empty msg_type leaves the choice to share_img; otherwise only "2" means a picture. Type "1"
// with no msg_type but a share_img gives true, while type "3" gives false whatever else the record
// holds.
bool showsPicture(const MovieModel &model)
{
    if (model.type != "1" && model.type != "2")
        return false;
    return model.msg_type.isEmpty() ? !model.share_img.isEmpty() : model.msg_type == "2";
}

MovieCell::MovieCell() : ui::View(ui::rgb(0xE6E6E6))
{
    m_avatar = add<ui::ImageView>({avatarLeft, 9, avatarSide, avatarSide});
    m_avatar->setCornerRadius(avatarSide / 2);
    m_name = add<ui::Label>({contentLeft, 0, 0, 34}, QString(), ui::font(12), ui::rgb(0x999999));
    m_flag = add<ui::Label>({0, 11, 34, 13}, QString(), ui::font(10), theme::white, Qt::AlignCenter);
    m_flag->setCornerRadius(3);
    m_content = add<ui::Label>({contentLeft, contentTop, 0, 0}, QString(), ui::font(12), ui::rgb(0x666666));
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture = add<ui::ImageView>({contentLeft, contentTop, 0, 0}, "live_imageLoading");
    m_picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_picture->setHidden(true);
}

MovieCell *MovieCell::show(std::shared_ptr<MovieModel> model)
{
    m_model = std::move(model);
    fill();
    return this;
}

// The contents came with the record; a new size only moves what depends on it.
void MovieCell::layoutSubviews()
{
    place();
}

// Every element is set again from the record, so a reused row keeps nothing of the one before.
void MovieCell::fill()
{
    if (!m_model)
        return;
    const MovieModel &model = *m_model;
    // A reused row with the same address keeps its image; the address is set again only if no
    // image is there.
    if (m_avatarUrl != model.avatar || m_avatar->image().isNull()) {
        m_avatarUrl = model.avatar;
        m_avatar->setImageUrl(model.avatar, "common_morentouxiang");
    }
    m_name->setText(model.name);
    // place() keeps this measured width and puts the flag 10 beyond it, so the measuring has to
    // come first.
    m_name->sizeToFit();

    const RoleFlag flag = roleFlag(model.type);
    m_flag->setHidden(flag.text.isEmpty());
    m_flag->setText(flag.text);
    m_flag->setBackgroundColor(flag.text.isEmpty() ? theme::clear : flag.color);

    const bool isRole = model.type == "1" || model.type == "2" || model.type == "3" || model.type == "4";
    const bool picture = showsPicture(model);
    m_picture->setHidden(!picture);
    m_content->setHidden(!isRole || picture);
    if (picture) {
        m_picture->setImage(model.image());
    } else if (isRole) {
        m_content->setText(model.rowText(), m_model->takeRowLayout());
    }
    place();
}

void MovieCell::place()
{
    if (!m_model)
        return;
    m_name->setFrame({contentLeft, 0, m_name->width(), 34});
    m_flag->setLeft(m_name->right() + 10);
    // A row 375 wide leaves 375 - 62 - 60 = 253 for the picture. In a row not yet sized the result
    // would be negative, hence the floor of 0.
    m_picture->setFrame({contentLeft, contentTop, std::max(0.0, width() - contentLeft - pictureRight),
                         std::max(0.0, height() - contentTop - bottomMargin)});
    m_content->setFrame(
        {contentLeft, contentTop, std::max(0.0, width() - contentLeft - textRight), m_model->contentHei()});
}
