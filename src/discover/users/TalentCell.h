// A row of a user list: the avatar with its level badge, the name, and the signature or the weekly points.
#pragma once

#include "foundation/records/UserModel.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class TalentCell : public ui::View
{
public:
    // Type 0 shows the weekly points on the second line, any other the signature.
    explicit TalentCell(unsigned talentType = 1);

    // The second line of a dictionary row.
    static QString secondLine(unsigned talentType, const Value &info);

    TalentCell *setTalentInfo(const Value &info);
    TalentCell *setModel(const UserModel &model);

    ui::ImageView *avatarView() const { return m_avatarView; }
    ui::ImageView *levelImageView() const { return m_levelImageView; }
    ui::Label *nameLabel() const { return m_nameLabel; }
    ui::Label *tweetLabel() const { return m_tweetLabel; }

protected:
    void layoutSubviews() override;

private:
    unsigned m_type;
    ui::ImageView *m_avatarView;
    ui::ImageView *m_levelImageView;
    ui::Label *m_nameLabel;
    ui::Label *m_tweetLabel;
    ui::View *m_bottomLine;
};
