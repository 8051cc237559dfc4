/*
 * Runs the page around a share card: it asks canLoad(), sends the request, has fillCard() fill a
 * card of fixed size, and then lets the user share or save that card as a picture. load() begins
 * every attempt by disabling both buttons, and showCard() enables them again once a card is
 * filled. m_loaded records that this has happened and guards cardPicture().
 */
#include "sharing/ShareCardController.h"

#include "platform/system/Barcode.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sharing/ImageShare.h"
#include "sharing/WeChatShareView.h"

namespace {

constexpr double cardWidth = 315;
constexpr double cardHeight = 470;

} // namespace

ShareCardController::ShareCardController() = default;

void ShareCardController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // A margin of 24 points and a button height of 44: on a page 667 points high the buttons start
    // at 599.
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
    // Comes last, because load() uses the three buttons made above.
    load();
}

void ShareCardController::load()
{
    m_share->setEnabled(false);
    m_save->setEnabled(false);
    m_retry->setHidden(true);
    hiddenNullText();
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
    // A second reply would otherwise lay its card over the first.
    if (m_card)
        m_card->removeFromSuperview();
    m_card = add({(width() - cardWidth) / 2, 20, cardWidth, cardHeight}, theme::white);
    m_card->setCornerRadius(8, true);
    fillCard(*m_card, data);
    m_loaded = true;
    m_share->setEnabled(true);
    m_save->setEnabled(true);
}

void ShareCardController::showFailure(const RequestFailure &failure)
{
    hiddenActive();
    // Only a transport failure is worth another try, so any other one ends here with the retry
    // button still hidden by load().
    if (!failure.isTransport())
        return showNullViewWithText("没有找到这张卡片");
    showNullViewWithText("网络不给力，请稍后再试");
    m_retry->setHidden(false);
}

QImage ShareCardController::cardPicture()
{
    return m_loaded ? m_card->snapshot() : QImage();
}

void ShareCardController::share()
{
    // The picture is taken when a platform is chosen, not when the sheet opens.
    WeChatShareView::showInView(
        nullptr, {this, [this](int platform) { shareImage(platform, cardPicture(), shareTitle()); }});
}

void ShareCardController::addCodeStrip(ui::View &card, const QString &address, const QString &caption)
{
    const double top = cardHeight - 76;
    card.add({20, top, cardWidth - 40, 0.5}, theme::line);
    auto *code = card.add<ui::ImageView>({20, top + 10, 56, 56});
    // 168 pixels for 56 points gives three pixels to the point.
    code->setImage(barcode::makeQr(address, 168));
    card.add<ui::Label>({88, top + 16, 200, 20}, caption, ui::font(13), theme::darkText);
    card.add<ui::Label>({88, top + 40, 200, 18}, "来自 Tavro共读", ui::font(12), theme::lightText);
}
