/*
 * Asks for an opinion of the app in two steps laid side by side in a scroll view. firstAnswer
 * stores the choice, words the second page to suit it and moves there; secondAnswer reads the
 * stored choice to pick the destination, then reports the score. The report belongs to no single
 * row, so it is static and ends in a notification.
 */
#include "circle/feed/RatingView.h"

#include "foundation/Notifications.h"
#include "navigation/Router.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double W = ui::screenWidth;
const QColor amber = ui::rgb(0xFFBF00);

ui::View *page(ui::ScrollView *pages, int index)
{
    // Pages stand side by side, so page 1 begins one screen width to the right.
    auto *page = pages->content()->add<ui::View>({W * index, 0, W, RatingView::height});
    auto *background = page->add<ui::ImageView>(page->bounds(), "session_rankingBG");
    background->setContentMode(ui::ImageView::ContentMode::AspectFill);
    return page;
}

ui::Label *question(ui::View *page, const QString &text)
{
    return page->add<ui::Label>({20, 25, W - 40, 54}, text, ui::boldFont(19), theme::darkText,
                                Qt::AlignCenter);
}

} // namespace

RatingView::RatingView() : View(theme::white), m_pages(add<ui::ScrollView>({0, 0, W, height}))
{
    m_pages->setContentSize({2 * W, height});
    // Scrolling by hand is off, which leaves firstAnswer as the way to the second page.
    m_pages->setScrollEnabled(false);
    m_pages->setShowsScrollIndicator(false);
    insertBottomLine(0, theme::line);

    ui::View *first = page(m_pages, 0);
    question(first, "亲~喜欢Tavro共读吗~");
    // The two buttons stand 10 points either side of the middle, 20 apart.
    auto *like = first->add<ui::Button>({W / 2 - 75 - 10, 89, 75, 32}, "喜欢", ui::font(13), theme::white);
    like->setBackgroundColor(amber);
    like->setCornerRadius(3);
    like->onTap({this, [this] { firstAnswer(true); }});
    auto *notInterested =
        first->add<ui::Button>({W / 2 + 10, 89, 85, 32}, "不感兴趣", ui::font(13), theme::lightText);
    notInterested->setBackgroundColor(theme::white);
    notInterested->setBorder(0.5, theme::lightText);
    notInterested->setCornerRadius(3);
    notInterested->onTap({this, [this] { firstAnswer(false); }});

    ui::View *second = page(m_pages, 1);
    // Text and button title stay empty until firstAnswer knows which plea fits.
    m_plea = question(second, QString());
    m_pleaButton =
        second->add<ui::Button>({(W - 140) / 2, 79, 140, 32}, QString(), ui::font(13), theme::white);
    m_pleaButton->setBackgroundColor(amber);
    m_pleaButton->setCornerRadius(3);
    m_pleaButton->onTap({this, [this] { secondAnswer(); }});
}

// The store's page of the app's reviews, as the deployment names it.
QString RatingView::reviewAddress()
{
    return app()->deployment().setting("store_review_url");
}

void RatingView::firstAnswer(bool likes)
{
    m_likes = likes;
    m_plea->setText(likes ? "求鼓励~求好评~" : "求吐槽~求建议~");
    m_pleaButton->setTitle(likes ? "去鼓励" : "去吐槽");
    m_pages->setContentOffset({W, 0});
    onClickTimes(1);
}

void RatingView::secondAnswer()
{
    if (m_likes) {
        // With no address configured nothing opens, yet the event is counted and the score still
        // reported.
        if (const QString address = reviewAddress(); !address.isEmpty())
            UrlOpener::open(QUrl(address));
        Analytics::event("Session_ToRating");
    } else {
        openRoute(route::Feedback{}, this);
        Analytics::event("Session_ToFeedback");
    }
    reportScore();
}

void RatingView::reportScore()
{
    // Success and failure both post the notice, so a failed request doesn't keep its observers
    // waiting. The callbacks are bound to app() and not to a row, which may be gone before the
    // reply comes.
    const auto done = [] { NotificationCenter::post(notice::RatingNotification); };
    NetWorkTools::postRequestCode("note/userscore", {}, {app(), [done](const Value &) { done(); }},
                                  {app(), [done](const RequestFailure &) { done(); }});
}
