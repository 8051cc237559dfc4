// A suggested reader: the avatar with the level badge, the name and the signature.
#pragma once

#include "foundation/records/UserModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class AddFollowPeopleCell : public ui::View
{
public:
    static constexpr double rowHeight = 80;

    AddFollowPeopleCell();

    AddFollowPeopleCell *setModel(const UserModel &model);
    AddFollowPeopleCell *setBottomLineHidden(bool hidden);
    const UserModel &model() const { return m_model; }

protected:
    void layoutSubviews() override;

private:
    UserModel m_model;
    ui::ImageView *m_avatarView;
    ui::ImageView *m_levelImageView;
    ui::Label *m_nameLabel;
    ui::Label *m_tweetLabel;
    ui::View *m_bottomLine;
};
