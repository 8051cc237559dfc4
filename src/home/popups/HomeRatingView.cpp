/*
 * Asks up to two questions in a row on cards that replace each other inside one dimmed backdrop.
 * The constructor shows the first; its answer calls leftGoAction() or rightGoAction(), which puts
 * up the second card with new callbacks. The second answer ends in the creator's callbacks, so
 * both have to be set before the user gets that far.
 */
#include "home/popups/HomeRatingView.h"

#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double cardWidth = 250;
constexpr double cardHeight = 350;
constexpr QColor darkGrey = ui::rgb(0x333333); // 0.2
constexpr QColor green = ui::rgb(0x3DD571);
constexpr QColor line = ui::rgb(0xE6E6E6);

} // namespace

RatingGuidenView::RatingGuidenView(const Dict &info)
{
    setBackgroundColor(theme::white);
    setCornerRadius(5, true);
    setFrame({0, 0, cardWidth, cardHeight});

    auto *grateful = add<ui::ImageView>({0, 0, cardWidth, 129}, "Home_rating_grateful");
    grateful->setContentMode(ui::ImageView::ContentMode::Fill);
    auto *value = add<ui::ImageView>({82, grateful->bottom(), 86, 106}, "Home_rating_value");
    value->setContentMode(ui::ImageView::ContentMode::Fill);

    // On one line at its own width, centred; a longer question runs past the card's edges and is cut there.
    const QString title = info.value("title").text();
    const QSizeF size = ui::textSize(title, ui::font(15));
    m_question =
        add<ui::Label>({0, 0, size.width(), size.height()}, title, ui::font(15), darkGrey, Qt::AlignHCenter);
    // Centred before the two marks are made, because they take their places from the question's
    // final edges.
    m_question->setCenter({125, value->bottom() + 30});
    auto *open = add<ui::ImageView>({m_question->left() - 8, m_question->top(), 8, 12.5}, "Home_rating_left");
    auto *close =
        add<ui::ImageView>({m_question->right(), m_question->bottom() - 12.5, 8, 12.5}, "Home_rating_right");
    for (ui::View *mark : {static_cast<ui::View *>(open), static_cast<ui::View *>(close)})
        mark->setTouches(Touches::Passes);

    auto *left =
        add<ui::Button>({0, cardHeight - 44, 125, 44}, info.value("left").text(), ui::font(15), darkGrey);
    left->onTap({this, &RatingGuidenView::leftAction});
    auto *right =
        add<ui::Button>({125, cardHeight - 44, 125, 44}, info.value("right").text(), ui::boldFont(15), green);
    right->onTap({this, &RatingGuidenView::rightAction});
    // The hairlines are added after the buttons so that they lie over the buttons' edges.
    add({0, cardHeight - 44, cardWidth, 0.5}, line);
    add({125, cardHeight - 44, 0.5, 44}, line);
}

HomeRatingView::HomeRatingView() : DimmedCard(theme::backdrop)
{
    dimIn(0);
    // Each question view brings its own white ground and rounded corners, so the holder behind it
    // stays clear.
    card()->setBackgroundColor(theme::clear);
    setCard({(width() - cardWidth) / 2, (height() - cardHeight) / 2, cardWidth, cardHeight}, 5);
    RatingGuidenView *first =
        showCard({{"title", "你喜欢Tavro共读吗？"}, {"left", "不喜欢"}, {"right", "喜欢"}});
    first->setClickLeftBlock({this, &HomeRatingView::leftGoAction});
    first->setClickRightBlock({this, &HomeRatingView::rightGoAction});
}

// The holder owns the view through the unique_ptr and m_current only points to it. The old card is
// taken out first, so one question is up at a time, and the new one has no callbacks until the
// caller sets them.
RatingGuidenView *HomeRatingView::showCard(const Dict &info)
{
    if (m_current)
        m_current->removeFromSuperview();
    m_current = card()->add(std::make_unique<RatingGuidenView>(info));
    return m_current;
}

void HomeRatingView::leftGoAction()
{
    RatingGuidenView *suggestion =
        showCard({{"title", "你愿意给我们一个建议吗？"}, {"left", "不，谢谢"}, {"right", "好的"}});
    suggestion->setClickLeftBlock({this, [this] { m_remove(); }});
    // Only the feedback callback runs here, not m_remove as well: closing the prompt is part of
    // what the creator puts into it.
    suggestion->setClickRightBlock({this, [this] { m_feedback(); }});
}

void HomeRatingView::rightGoAction()
{
    RatingGuidenView *review =
        showCard({{"title", "你愿意给我们一个评价吗？"}, {"left", "不，谢谢"}, {"right", "好的"}});
    review->setClickLeftBlock({this, [this] { m_remove(); }});
    // Closing comes last, after the page and the event. Both the event and the closing also happen
    // when no review address is set and nothing opens.
    review->setClickRightBlock({this, [this] {
                                    openReviewPage();
                                    Analytics::event("Session_ToRating");
                                    m_remove();
                                }});
}

void HomeRatingView::openReviewPage()
{
    // The store is somebody else's site: UrlOpener takes only web addresses.
    const QString address = app()->deployment().setting("store_review_url");
    if (!address.isEmpty())
        UrlOpener::open(QUrl(address));
}
