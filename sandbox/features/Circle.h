// The circle's notes as every reply carries them, for the features that act on them.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// The note as the feeds list it, with its pictures, author and counts, for the reader who asks.
// Refuses a note that is gone, and another reader's private one.
QJsonObject readableNote(Call &call, const QString &noteId);

} // namespace sandbox
