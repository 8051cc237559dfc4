// What the reminder settings read from the reminder file and send to the server.
#pragma once

#include "platform/core/Value.h"

namespace reminders {

// The first record of the file's entry at `index` (0 morning, 1 evening). An entry that is missing or
// holds no record, as after a logout, gives the configuration's record of that kind, switched off.
Value recordAt(const List &entries, int index);
bool isStored(const List &entries, int index);
// The master switch starts on when both entries are there and either first record is on.
bool isAnyOn(const List &entries);

bool isOn(const Value &record);
// The fields of "set/time": each time only while its reminder is on.
Dict setTimeFields(const Value &morning, const Value &evening);

} // namespace reminders
