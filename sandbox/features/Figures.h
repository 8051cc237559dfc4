// A reader's and a group's figures, each derived from the records in one place, so that every reply and
// page that carries the same figure gives the same number.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

struct ReaderFigures {
    qint64 booksRead = 0;   // The books of the reading record, each once however often it was read.
    qint64 checkIns = 0;    // Every check-in, those from before the sandbox began too.
    qint64 readingDays = 0; // The days with a check-in: the days of co-reading.
    qint64 notes = 0;       // The notes that the reader has written, the private ones too.
};

ReaderFigures figuresOf(Call &call, const QString &readerId);

// This week's points of the group whose id is in `groupId`, a column or a parameter, as an expression of
// SQL: the sum of its members' points.
QString groupPointsOf(const QString &groupId);

} // namespace sandbox
