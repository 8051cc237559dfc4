/*
 * Shows one medal on a card and lets the reader wear it or take it off. viewDidLoad builds the
 * views, then setModel picks the layout by whether the medal is earned and worn. Both button
 * actions go through post, which on success reports the new worn id to m_useBlock and closes the
 * card.
 */
#include "growth/medals/MedalDetailController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double cardWidth = 250;
constexpr double cardHeight = 320;
constexpr double hintWidth = 150;

} // namespace

MedalDetailController::MedalDetailController(const MedalInfoModel &model, Callback<const QString &> useBlock)
    : m_model(model), m_useBlock(std::move(useBlock))
{
    setPresentation(ui::Presentation::Overlay);
}

void MedalDetailController::viewDidLoad()
{
    const double W = ui::screenWidth;
    setBackgroundColor(theme::backdrop);
    onTap({this, [this](QPointF) { closeButtonClicked(); }});
    m_card = add<ui::View>({(W - cardWidth) / 2, W * 167 / 375, cardWidth, cardHeight}, theme::white);
    m_card->setCornerRadius(12.5);
    // The empty handler keeps a tap on the card from counting as one on the backdrop, which closes
    // the page.
    m_card->onTap({this, [](QPointF) {}});
    // Belongs to the page, not the card, as it lies outside it: its foot is 10 above the card's
    // top and its left edge on the card's right one.
    auto *close = add<ui::Button>({m_card->right(), m_card->top() - 10 - 25, 25, 25}, "medal_close");
    close->setAccessibleName("关闭");
    close->onTap({this, [this](QPointF) { closeButtonClicked(); }});

    // The drawn medals fill their square; the title goes under the picture rather than over its foot.
    m_image = m_card->add<ui::ImageView>({(cardWidth - 125) / 2, 20, 125, 137.5 - 30});
    m_image->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_title = m_card->add<ui::Label>({m_image->left(), m_image->bottom() + 4, 125, 25}, QString(),
                                     ui::font(15), ui::rgb(0x333333), Qt::AlignCenter);
    m_card->add<ui::View>({35, cardHeight - 107 - 0.5, cardWidth - 70, 0.5}, theme::line);
    m_hint = m_card->add<ui::Label>({(cardWidth - hintWidth) / 2, 157, hintWidth, 20}, QString(),
                                    ui::font(12), ui::rgb(0x999999), Qt::AlignCenter | Qt::AlignTop);
    m_hint->setNumberOfLines(0);
    m_use = m_card->add<ui::Button>({0, cardHeight - 35 - 32, 95, 32});
    m_use->setFont(ui::font(14));
    m_use->setCornerRadius(16, true);
    // Stays hidden unless setModel finds the medal earned.
    m_use->setHidden(true);
    setModel();
}

void MedalDetailController::setModel()
{
    m_image->setImage(QImage::fromData(m_model.limg_data));
    m_title->setText(m_model.badge);
    m_hint->setText(m_model.get_rule);
    if (!m_model.isEarned()) {
        // An unearned medal has no button, so its rule takes the space under the dividing line,
        // from 212 to 318 of the card's 320.
        m_hint->setFrame({m_hint->left(), 212, hintWidth, 106});
        m_hint->setAlignment(Qt::AlignCenter);
        return;
    }
    // The height follows the wrapped text, since the label has no line limit; the text stays at
    // the top, under the title.
    m_hint->setHeight(m_hint->sizeThatFits(hintWidth).height() + 20);
    m_use->setHidden(false);
    const bool worn = m_model.isWorn();
    // The longer title needs the wider button; centring gives a left edge of 70 for 110 and 77.5
    // for 95.
    const double width = worn ? 110 : 95;
    m_use->setFrame({(cardWidth - width) / 2, m_use->top(), width, 32});
    if (worn) {
        m_use->setTitle("不使用勋章");
        m_use->setTitleColor(theme::green);
        m_use->setBackgroundColor(theme::white);
        m_use->setBorder(1, theme::green);
        m_use->onTap({this, [this](QPointF) { cancelClicked(); }});
    } else {
        m_use->setTitle("使用勋章");
        m_use->setTitleColor(theme::white);
        m_use->setBackgroundColor(theme::green);
        m_use->onTap({this, [this](QPointF) { useButtonClicked(); }});
    }
}

void MedalDetailController::useButtonClicked()
{
    post("use/badge", {{"badge_id", m_model.medal_id}}, m_model.medal_id);
}

void MedalDetailController::cancelClicked()
{
    // The empty id, once stored as the worn one, matches no medal.
    post("cancel/badge", {}, QString());
}

void MedalDetailController::post(const QString &path, const Dict &parameters, const QString &worn)
{
    // `worn` is captured by value because the reply comes after this call has returned. A refused
    // reply leaves the card open and the callback uncalled.
    NetWorkTools::postRequestCode(path, parameters, {this, [this, worn](const Value &reply) {
                                                         if (!isSuccess(reply))
                                                             return;
                                                         m_useBlock(worn);
                                                         closeButtonClicked();
                                                     }});
}

void MedalDetailController::closeButtonClicked()
{
    dismiss();
}
