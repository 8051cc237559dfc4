/*
 * Lays out a label and two share buttons in one row and passes a tap on either to onShare with its
 * platform.
 */
#include "packs/common/PackShareRow.h"

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

PackShareRow::PackShareRow()
{
    const double W = ui::screenWidth;
    // At a width of 375 each button is 105 wide: they span 84 to 189 and 219 to 324.
    const double B = (W - 90 - 45 - 30) / 2;
    setFrame({0, 0, W, 35});
    auto *label = add<ui::Label>({14, 7.5, 60, 20}, "分享到：", ui::font(14), ui::rgb(0x969696));
    m_wechat = addButton({label->right() + 10, 0, B, 35}, "share_wechat", "微信", SocialPlatform::WechatChat);
    m_timeline = addButton({m_wechat->right() + 30, 0, B, 35}, "share_pengyouquan", "朋友圈",
                           SocialPlatform::WechatTimeline);
}

ui::Button *PackShareRow::addButton(const ui::Rect &frame, const QString &image, const QString &title,
                                    SocialPlatform platform)
{
    auto *button = add<ui::Button>(frame, title, ui::font(14), ui::rgb(0x646464));
    button->setImage(image);
    button->setImagePlacement(Qt::LeftEdge, 5);
    // Half the height of 35, which makes the ends round.
    button->setCornerRadius(17.5);
    button->setBorder(0.5, theme::line);
    // onShare is read at the tap, so the owner may set it after the row is built.
    button->onTap({this, [this, platform](QPointF) { onShare(platform); }});
    return button;
}
