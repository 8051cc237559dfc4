// The check-in area of a morning or evening pack: the round button, the stamp of a pack checked in, or
// the note on when check-in is possible. The lesson tab and the one-page detail differ in its sizes only.
#pragma once

#include "packs/common/CheckIn.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class PackCheckInView : public ui::View
{
public:
    struct Metrics {
        double buttonSide;
        ui::Rect stamp; // Of a pack checked in before, in the area.
        double noteHeight;
    };
    // Those of the lesson tab and of the one-page detail.
    static Metrics tabMetrics();
    static Metrics detailMetrics();

    // As wide as the screen and as high as its button.
    explicit PackCheckInView(const Metrics &metrics);

    // Shows the state that the pack asks for. `planId` stands in for the pack's own when it is given.
    void setPack(const BookBagModel &pack, const QString &planId = {});
    // Shows no part of the area.
    void clear();
    CheckInState state() const { return m_state; }
    const BookBagModel &pack() const { return m_pack; }

    void checkIn();
    // Shows the card of the check-in kept for this pack, if there is one.
    void showStoredCard();

    // The opener's, run after each successful check-in, also when this area has gone by then.
    Callback<> checkedIn;

    ui::Button *checkInButton() const { return m_button; }
    ui::Button *stamp() const { return m_stamp; }
    ui::View *note() const { return m_note; }

private:
    void show(CheckInState state);
    void showOutcome(const CheckInOutcome &outcome);
    void showCard(const Value &record);

    const Metrics m_metrics;
    BookBagModel m_pack;
    QString m_planId;
    CheckInState m_state = CheckInState::Nothing;
    ui::Button *m_button;
    ui::Button *m_stamp;
    ui::View *m_note;
    ui::Label *m_times;
    Owner m_sending; // A new pack forgets the answer for the former one.
};
