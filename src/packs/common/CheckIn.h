// The check-in of a day's pack: which area a pack shows, the request, and what is kept of its outcome.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/core/Callback.h"

enum class CheckInState { CanCheckIn = 0, CheckedIn = 1, Note = 2, Nothing = 3 };

// A pack that offers check-in shows the button or, once checked in, the stamp. One that does not shows
// the note on the times when the server sends one, of any value, and nothing otherwise.
CheckInState checkInState(const BookBagModel &pack);
// Whether a flag of the server counts as set: a number other than 0, or a text beginning with Y or T.
bool isSetFlag(const QString &text);
// The times under the note, which the daily and the weekly plan share.
QString checkInTimes(const QString &planId);

struct CheckInRequest {
    QString packId;
    QString pbId;
    QString planId; // Also the key under which the check-in is kept.
    QString bookTitle;

    static CheckInRequest of(const BookBagModel &pack, const QString &planId = {});
};

struct CheckInOutcome {
    enum class Kind {
        Accepted, // code 1: kept, and `record` is what the card shows
        Refused,  // code 0: the server's message as an alert
        Other,    // any other code: its message, briefly
        Failed,   // no answer
    };

    Kind kind = Kind::Failed;
    QString message;
    Value record;
    bool levelUp = false; // The level-up card shows in place of the check-in card.

    static CheckInOutcome of(const Value &reply, const QString &bookTitle);
};

// The day counts even if the reader leaves at once: the app keeps the record, posts "levelUp" and
// counts the event, and runs `checkedIn` (the opener's) on success. `told` hears every outcome, while
// its owner is there.
void sendCheckIn(const CheckInRequest &request, Callback<> checkedIn, Callback<const CheckInOutcome &> told);

// The record kept for that plan and pack, null when there is none.
Value storedCheckIn(const QString &planId, const QString &packId);
