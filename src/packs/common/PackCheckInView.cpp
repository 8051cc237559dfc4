/*
 * Runs the check-in of one pack in an area that shows a button, a stamp or a note. setPack takes
 * the state from checkInState and show turns it into what is visible. A tap on the button goes
 * through checkIn to sendCheckIn, and the answer comes back to showOutcome, which keeps the stamp
 * or brings the button back. That answer belongs to m_sending, so setPack and clear drop it before
 * they change the state.
 */
#include "packs/common/PackCheckInView.h"

#include "foundation/text/TextStyles.h"
#include "foundation/widgets/Messages.h"
#include "navigation/Router.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

constexpr QSizeF flyingStamp{127, 103};
// The flying stamp ends at 127 * 0.7 = 88.9 by 103 * 0.7 = 72.1, the size that detailMetrics gives
// a stamp at rest.
constexpr double stampShrink = 0.7;

} // namespace

PackCheckInView::Metrics PackCheckInView::tabMetrics()
{
    const double W = ui::screenWidth;
    return {.buttonSide = 86, .stamp = {(W - 86) / 2, 10, 86, 72}, .noteHeight = 86};
}

PackCheckInView::Metrics PackCheckInView::detailMetrics()
{
    const double W = ui::screenWidth;
    return {.buttonSide = 72, .stamp = {(W - 88.9) / 2, 0, 88.9, 72.1}, .noteHeight = 72};
}

PackCheckInView::PackCheckInView(const Metrics &metrics) : m_metrics(metrics)
{
    const double W = ui::screenWidth;
    const double side = metrics.buttonSide;
    // The note holds its lines of times whole, below 40 and 40 high, though the detail page gives it less.
    const double noteHeight = std::max(metrics.noteHeight, 80.0);
    // On the detail page the button is 72 high and the note 80, so the area is 80 high; on the tab
    // both are 86.
    setFrame({0, 0, W, std::max(side, noteHeight)});

    m_button = add<ui::Button>({(W - side) / 2, 0, side, side}, "签到", ui::font(17), theme::white);
    m_button->setBackgroundColor(theme::green);
    m_button->setCornerRadius(side / 2, true);
    m_button->onTap({this, [this](QPointF) { checkIn(); }});

    m_stamp = add<ui::Button>(metrics.stamp);
    m_stamp->setBackgroundImage("book_checkIn");
    m_stamp->setAccessibleName("已签到");
    m_stamp->onTap({this, [this](QPointF) { showStoredCard(); }});

    m_note = add<ui::View>({0, 0, W, noteHeight});
    auto *ask =
        m_note->add<ui::Label>({0, 0, W, 20}, "请在当天领读包进行签到", ui::font(15), theme::darkText);
    ask->setAlignment(Qt::AlignCenter);
    m_times = m_note->add<ui::Label>({0, 40, W, 40}, QString(), ui::font(12), ui::rgb(0x666666));
    m_times->setNumberOfLines(0);
    m_times->setAlignment(Qt::AlignCenter);
    clear();
}

void PackCheckInView::setPack(const BookBagModel &pack, const QString &planId)
{
    m_sending.dropCallbacks();
    m_pack = pack;
    m_planId = planId;
    show(checkInState(pack));
}

void PackCheckInView::clear()
{
    // An answer still on its way would otherwise reach showOutcome and bring the button back into
    // the emptied area.
    m_sending.dropCallbacks();
    m_state = CheckInState::Nothing;
    m_button->setVisible(false);
    m_stamp->setVisible(false);
    m_note->setVisible(false);
}

void PackCheckInView::show(CheckInState state)
{
    m_state = state;
    m_button->setEnabled(true);
    m_button->setVisible(state == CheckInState::CanCheckIn);
    // checkIn leaves the stamp scaled and centred on the button, so its resting scale and frame
    // are set again here.
    m_stamp->setScale(1);
    m_stamp->setFrame(m_metrics.stamp);
    m_stamp->setVisible(state == CheckInState::CheckedIn);
    m_note->setVisible(state == CheckInState::Note);
    if (state == CheckInState::Note)
        m_times->setText(paragraphText(checkInTimes(m_planId.isEmpty() ? m_pack.plan_id : m_planId), 12,
                                       ui::rgb(0x666666), 5));
}

// The stamp lands at once; a refusal or a failure takes it away again.
void PackCheckInView::checkIn()
{
    // The state stays CanCheckIn until the answer comes, so the disabled button is what stops a
    // second call from sending twice.
    if (m_state != CheckInState::CanCheckIn || !m_button->isEnabled())
        return;
    m_button->setEnabled(false);
    m_stamp->setScale(1);
    m_stamp->setFrame({QPointF(), flyingStamp});
    m_stamp->setCenter(m_button->center());
    m_stamp->setVisible(true);
    m_stamp->raise();
    m_button->setVisible(false);
    ui::animate(ui::Timing(0.55, ui::Timing::Curve::EaseOut), [this] { m_stamp->setScale(stampShrink); });
    // checkedIn is handed over apart from the answer's callback, so dropping m_sending does not
    // take it from the request.
    sendCheckIn(CheckInRequest::of(m_pack, m_planId), checkedIn,
                {&m_sending, [this](const CheckInOutcome &outcome) { showOutcome(outcome); }});
}

void PackCheckInView::showOutcome(const CheckInOutcome &outcome)
{
    using Kind = CheckInOutcome::Kind;
    m_button->setEnabled(true);
    // A page that has left the window, but is not destroyed yet, shows nothing over what shows now; the
    // app has kept and announced the outcome already.
    const bool onScreen = ui::isOnScreen(*this);
    if (outcome.kind == Kind::Accepted) {
        // show is not called here: it would move the stamp to the resting frame of m_metrics
        // instead of leaving it where it landed.
        m_state = CheckInState::CheckedIn;
        m_pack.is_qian = "1";
        if (!outcome.levelUp && onScreen)
            showCard(outcome.record);
        return;
    }
    show(CheckInState::CanCheckIn);
    if (!onScreen)
        return;
    if (outcome.kind == Kind::Refused)
        ui::showAlert("提示", outcome.message, {{"知道了", {}}});
    else
        hud::show(outcome.message);
}

void PackCheckInView::showStoredCard()
{
    // The plan id comes from CheckInRequest::of, as in checkIn, so that the look-up and the
    // sending agree on it.
    const Value record = storedCheckIn(CheckInRequest::of(m_pack, m_planId).planId, m_pack.bookBag_id);
    if (!record.isNull())
        showCard(record);
}

void PackCheckInView::showCard(const Value &record)
{
    openRoute(route::CheckInAlert{.id = m_pack.bookBag_id, .data = record}, this);
}
