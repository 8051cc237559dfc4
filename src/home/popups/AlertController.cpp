/*
 * Shows a server's picture as a pop-up card over the current screen. Loading the view builds the
 * backdrop, card and buttons and then requests the picture; when it comes, a QR code is drawn in
 * if the route describes one, and the result is kept in m_shown for sharing. The close button, a
 * tap elsewhere, a failed load and a finished share choice all end in buttonClicked, which
 * dismisses only once.
 */
#include "home/popups/AlertController.h"

#include "foundation/text/QrImage.h"
#include "foundation/widgets/alerts/DimmedCard.h"
#include "platform/system/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/bridges/UMManage.h"
#include "sharing/cards/ImageShare.h"
#include "sharing/sheets/WeChatShareView.h"

#include <QBuffer>
#include <QPainter>

namespace {

constexpr QColor orange = ui::rgb(0xFF9500);

// Encodes in memory and decodes again, so the result has the same pixel size but the losses of
// that quality. JPEG has no alpha channel, so transparency does not survive.
QImage asJpeg(const QImage &picture, int quality)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    picture.save(&bytes, "JPEG", quality);
    return QImage::fromData(bytes.data(), "JPEG");
}

} // namespace

AlertController::AlertController(const route::ServerAlert &route) : m_route(route)
{
    setNavigationBarHidden(true);
    setPresentation(ui::Presentation::Overlay);
    // The screen behind shows through the backdrop.
    setBackgroundColor(theme::clear);
}

QImage AlertController::drawCodeImage(const QImage &picture, const Value &codeInfo)
{
    // QPainter cannot draw on every image format, indexed ones for example, so the picture is
    // converted first. The caller's image stays unchanged.
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage code = qrImage(codeInfo["href"].text());
    const double side = codeInfo["width"].number();
    // Without a usable code or a positive width the picture is returned with nothing drawn on it.
    if (code.isNull() || side <= 0)
        return drawn;
    QPainter painter(&drawn);
    // Smoothing would blur the edges of the code's squares when it is scaled, and make it harder
    // to scan.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A left of 100, a top of 400 and a width of 120 cover 100 to 220 across and 400 to 520 down.
    painter.drawImage(QRectF(codeInfo["left"].number(), codeInfo["top"].number(), side, side), code);
    return drawn;
}

std::optional<SocialMessage> AlertController::imageMessage(const QImage &picture)
{
    if (picture.isNull())
        return std::nullopt;
    return SocialMessage{.title = "Tavro共读",
                         .description = "Tavro共读",
                         .thumbnail = {{}, asJpeg(picture, 10)},
                         .shareImage = {{}, picture}};
}

void AlertController::viewDidLoad()
{
    const double w = width();
    m_backdrop = DimmedCard::addTo(this, theme::backdrop);
    m_backdrop->dimIn(ui::Timing(0.25, ui::Timing::Curve::EaseIn));
    m_backdrop->onTap({this, [this](QPointF) { tapHandle(); }});

    // At a width of 375 the card stands at 37.5, 85 and measures 300 by 450.
    m_backdrop->setCard({37.5, w * 85 / 375, w - 75, (w - 75) * 1.5}, 5);
    ui::View *card = m_backdrop->card();
    m_picture = card->add<ui::ImageView>(card->bounds());
    m_picture->setContentMode(ui::ImageView::ContentMode::Fill);
    // Taps on the picture pass through it, so they are not swallowed before the pop-up's own tap
    // handling.
    m_picture->setTouches(Touches::Passes);
    m_loading = card->add<ui::Label>({0, card->height() - 40, card->width(), 20}, "正在加载...", ui::font(16),
                                     ui::rgb(0x323232), Qt::AlignHCenter);

    // Requested only once the picture view and the loading label exist, because showPicture uses
    // both.
    ImageLoader::load(m_route.url, {}, {this, &AlertController::showPicture});

    auto *close = card->add<ui::Button>({10, 10, 25, 25}, QString("book_alertcancel"));
    close->setAccessibleName("关闭");
    close->onTap({this, &AlertController::buttonClicked});

    // Without a title there is no share button, and shareButton() stays null.
    if (!m_route.buttonTitle.isEmpty()) {
        m_share = m_backdrop->add<ui::Button>({37.5, card->bottom() + 20, w - 75, 44}, m_route.buttonTitle,
                                              ui::font(14), theme::white);
        m_share->setBackgroundColor(orange);
        m_share->setCornerRadius(3);
        m_share->onTap({this, &AlertController::shareAction});
    }
}

void AlertController::showPicture(const QImage &picture)
{
    // A failed load arrives as a null picture and closes the pop-up without running the opener's
    // callback.
    if (picture.isNull())
        return buttonClicked();
    m_loading->hide();
    // Keeps the picture as shown, code included, so that a shared image carries the code too.
    m_shown = m_route.codeInfo.isDict() ? drawCodeImage(picture, m_route.codeInfo) : picture;
    m_picture->setImage(m_shown);
}

void AlertController::buttonClicked()
{
    // The exchange sets the flag and returns its old value: the first call sees false and
    // dismisses, later ones see true and stop.
    if (std::exchange(m_closing, true))
        return;
    dismiss(true);
}

void AlertController::tapHandle()
{
    // While the pop-up is closing, another tap must not run the opener's callback.
    if (m_closing)
        return;
    // The callback goes with the pop-up, so it is kept until it has run.
    const Callback<> onTap = m_route.onTap;
    onTap();
    buttonClicked();
}

void AlertController::shareAction()
{
    WeChatShareView::showInView(this, {this, &AlertController::share}, WeChatShareView::Targets::WechatOnly);
}

void AlertController::share(int number)
{
    // A number that matches no platform sends nothing, but the pop-up still closes below.
    const std::optional<SocialPlatform> platform = platformOfNumber(number);
    if (platform && m_route.actionType == "image") {
        // If the picture has not come yet there is no message, and nothing is sent.
        if (const auto message = imageMessage(m_shown))
            SocialManager::shareToPlatform(*platform, *message);
    } else if (platform && m_route.actionType == "link") {
        // For a link, the shared address, texts and cover come from the alert's own data and not
        // from the picture on screen.
        const Value &link = m_route.alertInfo;
        UMManage::shareToSocialPlatform(*platform, {.url = link["href"].text(),
                                                    .title = link["title"].text(),
                                                    .content = link["description"].text(),
                                                    .imageUrl = link["cover"].text(),
                                                    .type = SharedItem::Other});
    }
    // Reached on every path, whether or not something was shared.
    buttonClicked();
}
