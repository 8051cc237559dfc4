/*
 * Stacks a picture, a settings link and a reload button on a page without a navigation bar. The
 * link only records the request and shows a hint; the reload posts a notification, and the page
 * does not close itself.
 */
#include "home/tab/NetWeakController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"

QString NetWeakController::pictureName(double screenWidth)
{
    // A width of 320 takes the first picture, 375 and above the second.
    return screenWidth < 375 ? "netweak_iphone5" : "netweak_iphone6";
}

void NetWeakController::viewDidLoad()
{
    setNavigationBarHidden(true);
    setBackgroundColor(theme::white);
    const double W = width();
    const QString name = pictureName(ui::screenWidth);
    const QSizeF size = ui::imageSize(name);
    // The picture keeps its own size, with its centre 15 points above the middle of the page. The
    // link and the button are placed from its bottom edge, so a taller picture moves them down.
    auto *picture =
        add<ui::ImageView>({(W - size.width()) / 2, height() / 2 - 15 - size.height() / 2, size.width(), size.height()},
                           name);
    picture->setTouches(Touches::Ignores);

    auto *settings = add<ui::Button>({(W - 60) / 2, picture->bottom() + 15, 60, 20}, "去设置 >>", ui::font(11),
                                     ui::rgb(0x1E90FF));
    settings->onTap({this, [this](QPointF) { goSettingAction(); }});

    auto *reload = add<ui::Button>({15, settings->bottom() + 20, W - 30, 44}, "重新加载", ui::font(14), theme::white);
    reload->setBackgroundColor(ui::rgb(0xFF9F43));
    reload->setCornerRadius(4);
    reload->onTap({this, [this](QPointF) { loadAction(); }});
}

// A desktop has no settings page of the app's own; the user is told where to look.
void NetWeakController::goSettingAction()
{
    OutsideCalls::record("settings", "open");
    hud::show("请在系统设置中检查网络连接", this);
}

void NetWeakController::loadAction()
{
    // While the network is still away nothing is posted; the page stays and the button can be
    // tapped again.
    if (Reachability::isReachable())
        NotificationCenter::post(notice::netWeakNotification);
}
