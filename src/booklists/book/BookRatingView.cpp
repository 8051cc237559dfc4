/*
 * Shows a score as five stars and sends a new one when a star is tapped. setScore and rate both
 * light the stars through light, but only rate posts to the server and then tells the app through
 * BookratingNitification. The book's id has to be set before a rating is sent.
 */
#include "booklists/book/BookRatingView.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double starSide = 26;
constexpr double starStep = 40;

} // namespace

BookRatingView::BookRatingView(const QString &score)
{
    setTouches(Touches::Passes);
    for (int index = 0; index < 5; ++index) {
        auto *star = add<ui::Button>({0, 0, starSide, starSide}, "book_detail_xh");
        star->setImage("book_detail_xy", ui::Button::Selected);
        star->setObjectName(QString("book_star_%1").arg(index + 1));
        star->setAccessibleName(QString("%1星").arg(index + 1));
        star->onTap({this, [this, index] { rate(index + 1); }});
        m_stars.append(star);
    }
    setScore(score);
}

void BookRatingView::layoutSubviews()
{
    // Star 2 sits in the middle, the others 40 apart: in a width of 200 the centres are 20, 60,
    // 100, 140 and 180.
    for (int index = 0; index < m_stars.size(); ++index)
        m_stars[index]->setCenter({width() / 2 + (index - 2) * starStep, height() / 2});
}

void BookRatingView::setScore(const QString &score)
{
    light(score.toInt());
}

void BookRatingView::light(int stars)
{
    // Out-of-range scores are clamped, so 7 lights five stars; text that is not a whole number
    // converts to 0 and lights none.
    m_lit = std::clamp(stars, 0, 5);
    for (int index = 0; index < m_stars.size(); ++index)
        m_stars[index]->setSelected(index < m_lit);
}

void BookRatingView::rate(int stars)
{
    light(stars);
    // The score counts even if the stars have gone: the app tells the other views, which may still show.
    const QString bookId = m_bookId;
    NetWorkTools::postRequest("book/score", {{"wish_book_id", bookId}, {"score", stars}},
                              {app(), [self = QPointer(this), bookId, stars](const Value &) {
                                   // The reply belongs to the app, not to this view, so the view
                                   // may be gone by now; the notification is posted either way.
                                   if (self)
                                       self->light(stars);
                                   NotificationCenter::post(
                                       notice::BookratingNitification,
                                       {.userInfo = Dict{{"book_id", bookId}, {"score", stars}}});
                               }});
}
