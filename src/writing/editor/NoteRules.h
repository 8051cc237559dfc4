// The editor's rules that have branches: what the counter shows and which check refuses a note.
#pragma once

#include <QString>

// The first refusal, or an empty text when the note may go. Lengths count an emoji as one; the limits are
// compared as unsigned numbers, as the configuration gives them.
QString noteRefusal(int titleLength, int bodyLength, int titleLimit, int noteLimit);

struct CounterText {
    QString text;
    bool isOver = false; // Shown in red.
};
// Before the first change of an empty body it names the limit; a preset body counts as stored.
CounterText noteCounter(int limit, int length, bool changed);
