// "分享到：" and two buttons, to WeChat friends and to the WeChat timeline, under a lesson's body.
#pragma once

#include "platform/standins/SocialManager.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
}

class PackShareRow : public ui::View
{
public:
    // As wide as the screen and 35 high; the label lies 7.5 below its top.
    PackShareRow();

    // Told which platform was chosen.
    Callback<SocialPlatform> onShare;

    ui::Button *wechatButton() const { return m_wechat; }
    ui::Button *timelineButton() const { return m_timeline; }

private:
    ui::Button *addButton(const ui::Rect &frame, const QString &image, const QString &title,
                          SocialPlatform platform);

    ui::Button *m_wechat;
    ui::Button *m_timeline;
};
