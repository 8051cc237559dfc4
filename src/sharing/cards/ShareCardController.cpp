/*
 * Runs a share card's page from request to finished picture. load() clears the page's state and
 * sends the subclass's request; showCard() builds a new card, lets fillCard() lay it out and then
 * reveals the share and save buttons, while showFailure() leaves a message. cardPicture() paints
 * the card into an image when the user shares or saves it. The two add methods give subclasses the
 * card's common top and bottom.
 */
#include "sharing/cards/ShareCardController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sharing/cards/ImageShare.h"
#include "sharing/cards/QrCodeView.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

constexpr double cardWidth = 315;
constexpr double cardHeight = 470;
constexpr double cardCornerRadius = 8;

} // namespace

ShareCardController::ShareCardController() = default;

void ShareCardController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // 24 points of margin under 44 of button. On a page 375 points wide the two buttons run from
    // 30 to 345, the same edges as the card.
    const double buttonsTop = height() - 24 - 44;

    m_share = add<ui::Button>({30, buttonsTop, 150, 44}, "分享", ui::font(16), theme::white);
    m_share->setBackgroundColor(theme::green);
    m_share->setCornerRadius(22);
    m_share->onTap({this, [this] { share(); }});

    m_save = add<ui::Button>({195, buttonsTop, 150, 44}, "保存图片", ui::font(16), theme::deepGreen);
    m_save->setBackgroundColor(theme::white);
    m_save->setBorder(1, theme::green);
    m_save->setCornerRadius(22);
    m_save->onTap({this, [this] { saveImageToAlbum(cardPicture()); }});

    m_retry = add<ui::Button>({(width() - 120) / 2, height() / 2 + 24, 120, 36}, "重新加载", ui::font(15),
                              theme::deepGreen);
    m_retry->setBorder(1, theme::green);
    m_retry->setCornerRadius(18);
    m_retry->onTap({this, [this] { load(); }});
    // Needs the three buttons above, which load() hides at once.
    load();
}

void ShareCardController::load()
{
    m_share->setHidden(true);
    m_save->setHidden(true);
    m_retry->setHidden(true);
    hiddenNullText();
    // There is nothing to request, so trying again would not help and the retry button stays
    // hidden.
    if (!canLoad())
        return showNullViewWithText("没有找到这张卡片");
    showActive();
    request({this, &ShareCardController::showCard}, {this, &ShareCardController::showFailure});
}

void ShareCardController::showCard(const Value &reply)
{
    hiddenActive();
    const Value data = reply["data"];
    if (data.isEmpty())
        return showNullViewWithText("没有找到这张卡片");
    // Takes the earlier card away, or the new one would lie on top of it.
    if (m_card)
        m_card->removeFromSuperview();
    m_card = add({(width() - cardWidth) / 2, 20, cardWidth, cardHeight}, theme::white);
    // Rounded without clipping: a clipping view draws nothing into a snapshot.
    m_card->setCornerRadius(cardCornerRadius);
    fillCard(*m_card, data);
    // Set after fillCard(), so that cardPicture() answers with a null image until a card has been
    // laid out.
    m_loaded = true;
    m_share->setHidden(false);
    m_save->setHidden(false);
}

void ShareCardController::showFailure(const RequestFailure &failure)
{
    hiddenActive();
    // The server did answer, so the retry button is kept for transport failures.
    if (!failure.isTransport())
        return showNullViewWithText("没有找到这张卡片");
    showNullViewWithText("网络不给力，请稍后再试");
    m_retry->setHidden(false);
}

// Drawn at twice the points whatever the screen, as a phone shares it.
QImage ShareCardController::cardPicture()
{
    if (!m_loaded)
        return {};
    constexpr int ratio = 2;
    // The card's 315 × 470 points become 630 × 940 pixels. With the ratio set on the image,
    // painting still uses points.
    QImage picture((m_card->size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels; clearing them also keeps the area outside the rounded
    // corners transparent.
    picture.fill(Qt::transparent);
    // DrawWindowBackground is left out, so that no background is painted behind those corners.
    m_card->render(&picture, {}, {}, QWidget::DrawChildren);
    return picture;
}

void ShareCardController::share()
{
    // The picture is drawn once a platform has been chosen, not when the sheet opens.
    WeChatShareView::showInView(
        nullptr, {this, [this](int platform) { shareImage(platform, cardPicture(), shareTitle()); }});
}

// For a height of 196 a plain rectangle covers 8 to 196 and the rounded band 0 to 196 on top of
// it, so the rectangle's colour fills the lower corners. Call it before adding what should lie
// over the band.
ui::View *ShareCardController::addTopBand(ui::View &card, std::unique_ptr<ui::View> band, double height)
{
    // The band's top corners follow the card's, its bottom ones stay square.
    card.add({0, cardCornerRadius, card.width(), height - cardCornerRadius}, band->backgroundColor());
    band->setFrame({0, 0, card.width(), height});
    band->setCornerRadius(cardCornerRadius);
    return card.add(std::move(band));
}

void ShareCardController::addCodeStrip(ui::View &card, const QString &address, const QString &caption)
{
    // The strip starts at 394; the code takes 404 to 460 and leaves 10 points below it. What a
    // subclass adds has to end above 394.
    const double top = cardHeight - 76;
    card.add({20, top, cardWidth - 40, 0.5}, theme::line);
    card.add<QrCodeView>({20, top + 10, 56, 56}, address);
    card.add<ui::Label>({88, top + 16, 200, 20}, caption, ui::font(13), theme::darkText);
    card.add<ui::Label>({88, top + 40, 200, 18}, "来自 Tavro共读", ui::font(12), theme::lightText);
}
