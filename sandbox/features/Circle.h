// The circle's notes as every reply carries them, for the features that act on them.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// The note as the feeds list it, with its pictures, author and counts, for the reader who asks.
// Refuses a note that is gone, and another reader's private one.
QJsonObject readableNote(Call &call, const QString &noteId);

// A page of ten of the notes that the reader may see and that meet `condition` (on the notes as "n"),
// newest first, as the feeds list them.
QJsonArray notesWhere(Call &call, const QString &condition, const QVariantList &values = {});

} // namespace sandbox
