/*
 * Lays out the header once, at positions taken from the screen width, and fills it later through
 * setResourceDic() and setAvatarStr(), which touch different views and can come in either order.
 * The children ignore touches, so the whole header acts as one target that calls tapBlock.
 */
#include "growth/achievements/FruitsHeaderView.h"

#include "growth/GrowthRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

FruitsHeaderView::FruitsHeaderView()
{
    const double W = ui::screenWidth;
    m_avatar = add<ui::ImageView>({(W - 70) / 2, 80, 70, 70});
    m_avatar->setCornerRadius(35, true);
    m_avatar->setTouches(Touches::Ignores);
    // Sits on the avatar's lower right and reaches 2 below its edge, 50 + 22 against a height of
    // 70.
    m_badge = add<ui::ImageView>({m_avatar->left() + 47, m_avatar->top() + 50, 22, 22});
    m_badge->setCornerRadius(11, true);
    m_badge->setTouches(Touches::Ignores);
    m_ranking =
        add<ui::Button>({15, m_avatar->bottom(), W - 30, 53}, "查看排行榜", ui::font(13), theme::white);
    m_ranking->setImage("common_whitearrow");
    m_ranking->setImagePlacement(Qt::RightEdge, 7);
    // The button serves only as a caption with an arrow; the tap belongs to the header itself.
    m_ranking->setEnabled(false);
    m_ranking->setTouches(Touches::Ignores);
    add<ui::View>({0, headerHeight - 60, W, 60}, ui::rgb(0x000000, 0.1))->setTouches(Touches::Ignores);
    m_bottomLeft = add<ui::Label>({0, headerHeight - 60, W / 2, 60}, QString(), ui::font(12), theme::white,
                                  Qt::AlignCenter);
    m_bottomRight = add<ui::Label>({W / 2, headerHeight - 60, W / 2, 60}, QString(), ui::font(12),
                                   theme::white, Qt::AlignCenter);
    for (ui::Label *label : {m_bottomLeft, m_bottomRight}) {
        // headerLabelText() keeps the line break in the text, so each label needs two lines.
        label->setNumberOfLines(2);
        label->setTouches(Touches::Ignores);
    }
    add<ui::View>({(W - 0.5) / 2, headerHeight - 60, 0.5, 60}, ui::rgb(0xFFFFFF, 0.2))
        ->setTouches(Touches::Ignores);
    onTap({this, [this](QPointF) { tapBlock(); }});
}

void FruitsHeaderView::setResourceDic(const Value &data)
{
    // The first line has to end in a one-character unit, because headerLabelText() makes its last
    // character small: "8点" shows a bold 8, and a "chao" of "35%" a bold 35.
    m_bottomLeft->setText(growth::headerLabelText(QString("%1点\n今日经验值").arg(data["day_exp"].text())));
    m_bottomRight->setText(
        growth::headerLabelText(QString("%1\n今日成长超越了全国").arg(data["chao"].text())));
    if (const auto standing = growth::levelProgress(data["exp"]))
        m_badge->setImage(QString("common_level_%1").arg(standing->currentLevel));
}

void FruitsHeaderView::setAvatarStr(const QString &url)
{
    m_avatar->setImageUrl(url);
}
