/*
 * Shows the ad's picture and counts down on the skip button until one of three exits is taken: the
 * count runs out, the button is pressed or the picture is tapped. All three meet in leave(), where
 * m_leaving lets the first one win while the fade runs. The first two post
 * ReadShowAlertNotification once the ad is removed; a tap posts showAd with the ad's data instead.
 */
#include "shell/popups/ADController.h"

#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

QString skipTitle(int seconds)
{
    return QString("跳过 %1s").arg(seconds);
}

} // namespace

ADController::ADController(const route::StartAd &route) : m_ad(route.ad)
{
    setNavigationBarHidden(true);
}

bool ADController::hasTarget(const Value &ad)
{
    // A live ad counts as a target whatever its "href" holds; other ads depend on the address
    // alone.
    if (ad["action_type"].text() == "live")
        return true;
    // The address comes from the server: only a web page may open, never a file or another program.
    return addresses::isHttp(QUrl(ad["href"].text()));
}

void ADController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_imageView = add<ui::ImageView>(bounds());
    m_imageView->setObjectName("ad_image");
    m_imageView->setContentMode(ui::ImageView::ContentMode::Fill);
    m_imageView->onTap({this, [this](QPointF) { tapped(); }});
    // Bytes that do not decode give a null image: the view then stays without a picture, but the
    // countdown still runs and takes the ad away.
    const QImage picture = QImage::fromData(m_ad["img"].bytes());
    if (!picture.isNull())
        m_imageView->setImage(picture);

    m_button = add<ui::Button>({width() - 15 - 60, 20, 60, 30}, skipTitle(3), ui::font(15), theme::white);
    m_button->setBackgroundColor(ui::rgb(0x000000, 0.5));
    m_button->setCornerRadius(3, true);
    m_button->onTap({this, &ADController::skip});

    // The button already reads 3, so the ticks after one, two and three seconds show 2, 1 and 0,
    // and the third one leaves.
    m_seconds = 2;
    m_timer.startRepeating(1, {this, &ADController::tick});
}

void ADController::tick()
{
    m_button->setTitle(skipTitle(m_seconds));
    if (m_seconds == 0)
        leave(true);
    else
        --m_seconds;
}

void ADController::skip()
{
    if (m_leaving)
        return;
    Analytics::event("StartAD_Skip");
    leave(true);
}

void ADController::tapped()
{
    // leave() ignores a second call by itself, but the event and the notification below would
    // still go out, so m_leaving is tested here too.
    if (m_leaving || !hasTarget(m_ad))
        return;
    leave(false);
    Analytics::event("StartAD_Touch");
    NotificationCenter::post(notice::showAd, {.object = m_ad});
}

void ADController::leave(bool announce)
{
    if (m_leaving)
        return;
    m_leaving = true;
    m_timer.stop();
    // The completion is tied to app() and holds the ad by QPointer, because the ad can be
    // destroyed before the quarter second is over.
    ui::animate(ui::Timing(0.25, ui::Timing::Curve::EaseIn),
                [this] {
                    setOrigin(origin() + QPointF(1.2, 1.2));
                    setAlpha(0.3);
                },
                {app(), [screen = QPointer<ADController>(this), announce] {
                     // Nothing follows an ad that went with its root.
                     if (!screen)
                         return;
                     screen->removeFromParent();
                     if (announce)
                         NotificationCenter::post(notice::ReadShowAlertNotification);
                 }});
}
