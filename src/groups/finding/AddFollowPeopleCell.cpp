/*
 * Shows one suggested reader: setModel keeps a copy of the record and fills the views, and
 * layoutSubviews places them from the cell's size. Both setters return the cell, so the table's
 * source can chain them on a dequeued one.
 */
#include "groups/finding/AddFollowPeopleCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

AddFollowPeopleCell::AddFollowPeopleCell() : ui::View(theme::white)
{
    m_avatarView = add<ui::ImageView>(ui::Rect{});
    m_avatarView->setCornerRadius(25, true);
    m_levelImageView = add<ui::ImageView>(ui::Rect{});
    m_levelImageView->setCornerRadius(8, true);
    m_nameLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(14), theme::darkText);
    m_tweetLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), theme::lightText);
    m_bottomLine = add<ui::View>(ui::Rect{}, theme::line);
}

AddFollowPeopleCell *AddFollowPeopleCell::setModel(const UserModel &model)
{
    m_model = model;
    m_avatarView->setImageUrl(model.avatar, "common_morentouxiang");
    m_nameLabel->setText(model.name());
    // A reader without a signature gets a fixed sentence, so the second line is never blank for
    // want of one.
    m_tweetLabel->setText(model.rawIntro.isEmpty() ? QString("还没有填写签名哦") : model.rawIntro);
    m_levelImageView->setImage(model.levelImgName());
    return this;
}

AddFollowPeopleCell *AddFollowPeopleCell::setBottomLineHidden(bool hidden)
{
    m_bottomLine->setHidden(hidden);
    return this;
}

void AddFollowPeopleCell::layoutSubviews()
{
    m_avatarView->setFrame({14, (height() - 50) / 2, 50, 50});
    // The badge covers the avatar's lower right corner: in a row 80 high the avatar ends at 64
    // across and 65 down, so the badge starts at 48 and 49.
    m_levelImageView->setFrame({m_avatarView->right() - 16, m_avatarView->bottom() - 16, 16, 16});
    const double left = m_avatarView->right() + 10;
    m_nameLabel->setFrame({left, 13, width() - left - 14, 34});
    m_tweetLabel->setFrame({left, m_nameLabel->bottom() - 10, width() - left - 14, 32});
    m_bottomLine->setFrame({14, height() - 0.5, width() - 14, 0.5});
}
