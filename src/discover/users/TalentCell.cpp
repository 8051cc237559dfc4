/*
 * Shows a user from either of two sources: a raw dictionary through setTalentInfo or a UserModel
 * through setModel. Both fill the same four views, so a reused row keeps nothing of its previous
 * user. The type given at construction matters only to the dictionary path, where it picks the
 * second line.
 */
#include "discover/users/TalentCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

namespace {

constexpr char avatarPlaceholder[] = "common_morentouxiang";

QString levelImage(const QString &level)
{
    const QString name = QString("common_level_%1").arg(level);
    // A level without a picture in the app gives an empty name instead of the name of a missing
    // image.
    return ui::hasImage(name) ? name : QString();
}

} // namespace

TalentCell::TalentCell(unsigned talentType) : ui::View(theme::white), m_type(talentType)
{
    m_avatarView = add<ui::ImageView>(ui::Rect{});
    m_avatarView->setCornerRadius(25, true);
    m_levelImageView = add<ui::ImageView>(ui::Rect{});
    m_levelImageView->setCornerRadius(8, true);
    m_nameLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(15), theme::greyText);
    m_tweetLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(13), theme::lightText);
    m_bottomLine = add<ui::View>(ui::Rect{}, theme::line);
}

void TalentCell::layoutSubviews()
{
    // In a row 80 high the avatar spans 15 to 65, and the two text lines of 25 beside it fill
    // exactly that height.
    m_avatarView->setFrame({14, (height() - 50) / 2, 50, 50});
    // The badge lies inside the avatar's lower right corner, so it has to be added after the
    // avatar to be drawn on top.
    m_levelImageView->setFrame({m_avatarView->right() - 16, m_avatarView->bottom() - 16, 16, 16});
    const double left = m_avatarView->right() + 10;
    m_nameLabel->setFrame({left, m_avatarView->top(), width() - 14 - left, 25});
    m_tweetLabel->setFrame({left, m_nameLabel->bottom(), width() - 14 - left, 25});
    m_bottomLine->setFrame({14, height() - 0.5, width() - 28, 0.5});
}

QString TalentCell::secondLine(unsigned talentType, const Value &info)
{
    if (talentType == 0) {
        const QString score = info["score"].text();
        // Without a score the line stays blank, caption included, whereas a missing signature
        // below gets a standing text.
        return score.isEmpty() ? QString() : QString("本周积分：%1").arg(score);
    }
    const QString intro = info["intro"].text();
    return intro.isEmpty() ? "还没有填写签名哦" : intro;
}

TalentCell *TalentCell::setTalentInfo(const Value &info)
{
    m_avatarView->setImageUrl(info["avatar"].text(), avatarPlaceholder);
    m_nameLabel->setText(info["name"].text());
    m_tweetLabel->setText(secondLine(m_type, info));
    m_levelImageView->setImage(levelImage(info["level"].text()));
    return this;
}

TalentCell *TalentCell::setModel(const UserModel &model)
{
    m_avatarView->setImageUrl(model.avatar, avatarPlaceholder);
    m_nameLabel->setText(model.name());
    m_tweetLabel->setText(model.rawIntro); // No standing text here.
    m_levelImageView->setImage(model.levelImgName());
    return this;
}
