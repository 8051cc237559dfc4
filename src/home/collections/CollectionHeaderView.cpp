/*
 * Builds a card of fixed measures once and afterwards changes just its contents. The constructor's
 * flag sets the height and decides whether the two buttons exist; the setters check for them, so
 * the page can call those in any mode. showDownload() turns the state of a download run into the
 * button's selection, its picture and a ring that lives as long as the run is under way.
 */
#include "home/collections/CollectionHeaderView.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/text/Format.h"
#include "home/rows/ProgressLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

namespace {

constexpr double inset = 10;
constexpr double textLeft = 84;
constexpr double cardHeadHeight = 110;
constexpr double buttonHeight = 44;
constexpr double imageGap = 5;
constexpr double ringSide = 20;
const char *const downloadTitle = "离线下载";

std::unique_ptr<ui::Button> headerButton(const QString &title, const QString &image)
{
    auto button = std::make_unique<ui::Button>(title, ui::font(12), theme::darkText);
    button->setImage(image);
    button->setImagePlacement(Qt::LeftEdge, imageGap);
    button->setTitleColor(theme::lightText, ui::Button::Disabled);
    return button;
}

} // namespace

CollectionHeaderView::CollectionHeaderView(bool hasButtons)
{
    const double W = ui::screenWidth;
    // The heights follow from the parts: 10 above the card and 110 for the book make 120, and 44
    // for the buttons makes 164.
    const double H = hasButtons ? withButtons : withoutButtons;
    const double cardWidth = W - 2 * inset;
    setFrame({0, 0, W, H});
    m_card = add<ui::View>({inset, inset, cardWidth, H - inset}, theme::white);
    m_card->setCornerRadius(3);
    m_card->setBorder(0.5, theme::line);

    m_cover = m_card->add<ui::ImageView>({12, 10, 60, 90});
    m_cover->setBackgroundColor(theme::background);
    m_cover->setImage("common_morenfengmian");
    // On a screen 375 wide the card is 355 and the texts get 355 - 84 - 12 = 259. The 84 is the
    // cover's left edge, 12, its width, 60, and a gap of 12.
    const double textWidth = cardWidth - textLeft - 12;
    m_title =
        m_card->add<ui::Label>({textLeft, 12, textWidth, 24}, QString(), ui::boldFont(18), theme::darkText);
    m_period = m_card->add<ui::Label>({textLeft, 40, textWidth, 16}, QString(), ui::font(12), theme::green);
    m_author =
        m_card->add<ui::Label>({textLeft, 62, textWidth, 16}, QString(), ui::font(12), theme::greyText);
    m_date = m_card->add<ui::Label>({textLeft, 82, textWidth, 16}, QString(), ui::font(12), theme::lightText);
    if (!hasButtons)
        return;

    m_card->add<ui::View>({0, cardHeadHeight, cardWidth, 0.5}, theme::line);
    const double half = cardWidth / 2;
    const double top = cardHeadHeight + 0.5;
    m_play = m_card->add(headerButton("播放领读", "discover_play"));
    // The line above takes 0.5 and the buttons 43.5, so they end at 154, the bottom edge of the
    // card.
    m_play->setFrame({0, top, half, buttonHeight - 0.5});
    m_play->setObjectName("playAll");
    m_download = m_card->add(headerButton(downloadTitle, "discover_download"));
    m_download->setFrame({half, top, half, buttonHeight - 0.5});
    m_download->setObjectName("downloadAll");
    // The finished look is stored once under the selected state, so showDownload() brings it up
    // through setSelected() alone.
    m_download->setTitle("离线完成", ui::Button::Selected);
    m_download->setTitleColor(theme::green, ui::Button::Selected);
    m_download->setImage("discover_finish", ui::Button::Selected);
    m_card->add<ui::View>({half - 0.5, top + (buttonHeight - 20) / 2, 1, 20}, theme::line);
}

void CollectionHeaderView::setBook(const Value &book)
{
    m_cover->setImageUrl(book["book_cover"].text(), "common_morenfengmian");
    m_title->setText(book["book_title"].text());
    m_period->setText(book["qi"].text());
    m_author->setText(formatText("%@ 著", book["author"].text()));
    m_date->setText(formatText("共读时间：%@至%@", convertTimeToChinaMD(book["start_time"].text()),
                               convertTimeToChinaMD(book["end_time"].text())));
}

void CollectionHeaderView::setButtonsEnabled(bool enabled)
{
    if (m_play)
        m_play->setEnabled(enabled);
    if (m_download)
        m_download->setEnabled(enabled);
}

void CollectionHeaderView::showDownload(DownloadAll::State state, std::optional<double> degrees)
{
    if (!m_download)
        return;
    using enum DownloadAll::State;
    const bool underWay = state == Gathering || state == Downloading;
    m_download->setSelected(state == Done);
    m_download->setImage(underWay ? "discover_cancel" : "discover_download");
    if (!underWay) {
        if (m_ring)
            m_ring->removeFromSuperview();
        // Cleared so that the next run builds a new ring and does not start from this run's angle.
        m_ring = nullptr;
        return;
    }
    // Called again for each finished pack, so a ring that is already there is kept.
    if (!m_ring) {
        // Over the button's picture, which stands left of its title in the middle of the button.
        const double titleWidth = QFontMetricsF(ui::font(12)).horizontalAdvance(downloadTitle);
        // With a button 177.5 wide and a title that measures 48, the picture starts at (177.5 - 20
        // - 5 - 48) / 2 = 52.25. The font must stay the one used in headerButton(), or the ring
        // misses the picture.
        const double pictureLeft = (m_download->width() - ringSide - imageGap - titleWidth) / 2;
        m_ring = m_download->add<ProgressLayer>(
            {pictureLeft, (m_download->height() - ringSide) / 2, ringSide, ringSide}, ringSide);
    }
    if (degrees)
        m_ring->setProgress(*degrees);
}
