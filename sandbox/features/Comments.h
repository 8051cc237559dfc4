// The counts of a note that readers change by liking, keeping and commenting on it.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// "digg_count", "comment_count", and for the reader who asks "is_digg" and "is_fav".
QJsonObject noteCounts(Call &call, const QString &noteId);
// The notes, each with its counts, so that a list and the note's page say the same.
QJsonArray withNoteCounts(Call &call, const QJsonArray &notes, const QString &idKey = "id");

} // namespace sandbox
