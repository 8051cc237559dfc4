/*
 * Lets the reader choose a whole score from 0 to 10 and sends it for one answer. The slider feeds
 * setScore, which writes the rounded score into the badge, and sureAction reads it back out of the
 * badge, so what is sent is what is shown. The answer is shared with the page that opened this
 * one: it is changed after a successful reply, then m_refreshed runs, then the screen closes.
 */
#include "classtasks/pages/RatingController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/CustomSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"

#include <array>
#include <cstdio>

RatingController::RatingController(AnswerPointer model, Callback<> refreshed)
    : m_model(std::move(model)), m_refreshed(std::move(refreshed))
{
    setTitle("打分");
}

// Over the slider's range the results run from "0分" to "10分"; 7.5 gives "8分".
QString RatingController::badgeText(double value)
{
    // The C library's whole-number form, which takes a half to the even neighbour (6.5 gives 6).
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.0f", value);
    return QString::fromLatin1(digits.data()) + "分";
}

// "10分" becomes "10" at 24 points and "分" at 15. A text of one character or none is returned
// unstyled, as there is nothing to split.
ui::StyledText RatingController::twoSizeText(const QString &text)
{
    if (text.size() <= 1)
        return ui::StyledText(text);
    ui::StyledText styled(text.left(text.size() - 1), {.font = ui::font(24)});
    styled.append(text.right(1), {.font = ui::font(15)});
    return styled;
}

void RatingController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_ring = add<ui::View>(ui::Rect{});
    m_ring->setCornerRadius(45);
    m_ring->setBorder(0.5, ui::rgb(0xD8D8D8));
    m_scoreLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(17), theme::white, Qt::AlignCenter);
    m_scoreLabel->setObjectName("rating_score");
    m_scoreLabel->setBackgroundColor(theme::green);
    m_scoreLabel->setCornerRadius(38, true);
    m_hint = add<ui::Label>(ui::Rect{}, "拖动横条来打分", ui::font(11), ui::rgb(0x999999), Qt::AlignCenter);
    m_slider = add<CustomSlider>(ui::Rect{});
    m_slider->setObjectName("rating_slider");
    m_slider->setRange(0, 10);
    m_slider->setValue(5);
    m_slider->setThumbImage("scoreSlider_circle");
    m_slider->setTrackImages("scoreSlider_left", "scoreSlider_right");
    m_slider->onChanged({this, [this](double value) { setScore(value); }});
    m_low = add<ui::Label>(ui::Rect{}, "0", ui::font(15), ui::rgb(0x333333));
    m_high = add<ui::Label>(ui::Rect{}, "10", ui::font(15), ui::rgb(0x333333), Qt::AlignRight);
    m_sure = add<ui::Button>(ui::Rect{}, "确定", ui::font(17), theme::white);
    m_sure->setObjectName("rating_sure");
    m_sure->setTitle("已打分", ui::Button::Selected);
    m_sure->setBackgroundColor(theme::green);
    m_sure->setCornerRadius(5);
    m_sure->onTap({this, [this](QPointF) { sureAction(); }});
    // The badge is filled directly, so the first score does not depend on the slider reporting its
    // starting value.
    setScore(5);
    layoutSubviews();
}

void RatingController::layoutSubviews()
{
    BaseController::layoutSubviews();
    if (!m_ring)
        return;
    const double w = width();
    m_ring->setFrame({w / 2 - 45, 111 - 45, 90, 90});
    m_scoreLabel->setFrame({(w - 77) / 2, 73, 77, 77});
    m_hint->setFrame({0, 170, w, 12});
    // The rest hangs from the hint, whose bottom is at 182: the slider lies from 231 to 241, the
    // two end labels begin at 251 and the button at 353.
    m_slider->setFrame({46, m_hint->bottom() + 49, w - 92, 10});
    m_low->setFrame({46, m_slider->bottom() + 10, 10, 15});
    m_high->setFrame({w - 46 - 20, m_slider->bottom() + 10, 20, 15});
    m_sure->setFrame({(w - 77) / 2, m_slider->bottom() + 112, 77, 34});
}

void RatingController::setScore(double value)
{
    m_scoreLabel->setText(twoSizeText(badgeText(value)));
}

// The disabled button marks a request under way or done, so a second tap sends nothing. An answer
// without an id cannot be scored.
void RatingController::sureAction()
{
    if (!m_model || m_model->forum_id.isEmpty() || !m_sure->isEnabled())
        return;
    const QString badge = m_scoreLabel->text();
    // Dropping the unit leaves the number: a slider at 6.6 shows "7分" and sends "7".
    const QString score = badge.left(badge.size() - 1);
    m_sure->setEnabled(false);
    hud::showBusy({}, &ui::keyWindow());
    NetWorkTools::postRequest("task/resscore", {{"tres_id", m_model->forum_id}, {"score", score}},
                              {this,
                               [this, score](const Value &reply) {
                                   hud::hideBusy(&ui::keyWindow());
                                   m_sure->setBackgroundColor(theme::line);
                                   m_sure->setSelected(true);
                                   // A filled user_score makes TaskAnswersPage answer the next tap
                                   // on the score button with an alert instead of this screen.
                                   m_model->user_score = score;
                                   hud::show("打分成功", &ui::keyWindow()); // It stays as the screen closes.
                                   // A reply without a score leaves the answer without an average.
                                   m_model->avg_score = reply["score"].text();
                                   if (m_refreshed)
                                       m_refreshed();
                                   pop();
                               }},
                              {this, [this](const RequestFailure &) {
                                   hud::hideBusy(&ui::keyWindow());
                                   // After a failure the same score can be sent again; after a
                                   // success the button stays disabled.
                                   m_sure->setEnabled(true);
                               }});
}
