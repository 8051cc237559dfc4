/*
 * Shows the newest version on a card that offers only the way to the store. The route's address
 * and version are kept by the constructor, viewDidLoad() builds the labels, and showVersion()
 * fills them, then again at each appearance. The button ends in updateHandle(), which leaves the
 * screen up.
 */
#include "home/popups/UpdateTipAlertController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/alerts/DimmedCard.h"
#include "platform/system/Addresses.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double cardWidth = 275;
constexpr double cardHeight = 355;
constexpr double pictureHeight = 152;
constexpr QColor grey = ui::rgb(0x999999); // 0.6

} // namespace

UpdateTipAlertController::UpdateTipAlertController(const route::ForcedUpdate &route)
    : m_storeUrl(route.url), m_newestVersion(route.newestVersion)
{
    setNavigationBarHidden(true);
    setPresentation(ui::Presentation::Overlay);
    // The screen behind shows through the backdrop.
    setBackgroundColor(theme::clear);
    // Works together with the empty goBack(), and the backdrop gets no tap handler below: a way
    // out added in one of these places would let the user past the update.
    setInteractivePopDisabled(true);
}

void UpdateTipAlertController::viewDidLoad()
{
    auto *backdrop = DimmedCard::addTo(this, theme::backdrop);
    backdrop->dimIn(0);
    backdrop->setCard({(width() - cardWidth) / 2, 145, cardWidth, cardHeight}, 8);
    ui::View *card = backdrop->card();

    auto *picture = card->add<ui::ImageView>({0, 0, cardWidth, pictureHeight}, "versionBG");
    picture->setContentMode(ui::ImageView::ContentMode::Fill);
    m_version = picture->add<ui::Label>(picture->bounds(), QString(), ui::boldFont(82), theme::white,
                                        Qt::AlignCenter);
    m_hint = card->add<ui::Label>({0, pictureHeight, cardWidth, 52}, QString(), ui::font(12), grey,
                                  Qt::AlignHCenter);
    auto *tooOld = card->add<ui::Label>({0, m_hint->bottom(), cardWidth, 41}, "您的版本太低了", ui::font(22),
                                        ui::rgb(0x333333), Qt::AlignHCenter);
    // Starts 10 above the bottom of the line before it, which draws the two sentences together.
    card->add<ui::Label>({0, tooOld->bottom() - 10, cardWidth, 35}, "需要更新才能继续使用", ui::font(15),
                         grey, Qt::AlignHCenter);

    m_update = card->add<ui::Button>({(cardWidth - 165) / 2, cardHeight - 25 - 40, 165, 40}, "立即更新",
                                     ui::font(18), theme::white);
    m_update->setBackgroundColor(ui::rgb(0x3DD571));
    m_update->setCornerRadius(20);
    m_update->onTap({this, &UpdateTipAlertController::updateHandle});
    showVersion();
}

void UpdateTipAlertController::viewWillAppear()
{
    showVersion();
}

void UpdateTipAlertController::showVersion()
{
    // The labels exist only once viewDidLoad() has run, so an earlier call has nothing to fill.
    if (!m_version)
        return;
    // A long version number is set smaller rather than cut.
    double size = 82;
    // The text may take 255 of the card's 275 points. A version 300 wide at 82 points shrinks in
    // steps of 2 to about 68; the loop ends at 20 even if the text is still too wide. Each call
    // starts again from 82.
    while (size > 20 && ui::textSize(m_newestVersion, ui::boldFont(size)).width() > cardWidth - 20)
        size -= 2;
    m_version->setFont(ui::boldFont(size));
    m_version->setText(m_newestVersion);
    m_hint->setText(formatText("Tavro共读%@版本已上线", m_newestVersion));
}

void UpdateTipAlertController::updateHandle()
{
    // The address comes from the store's answer: only a web page opens, never a file or another scheme.
    const QUrl address(m_storeUrl);
    // An empty or unsuitable address leaves the tap without effect.
    if (addresses::isHttp(address))
        UrlOpener::open(address);
}
