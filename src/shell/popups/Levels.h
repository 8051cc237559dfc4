// The reader's levels: the experience at which each begins.
#pragma once

#include "platform/core/Value.h"

namespace levels {

// The table that comes with the app, rising: each entry has "level" and "maxExp".
const List &table();
// The level of an experience: the one before the first entry whose "maxExp" is above it. None when the
// experience is at or past the last entry, or below the first.
std::optional<QString> levelFor(const List &table, qint64 experience);

} // namespace levels
