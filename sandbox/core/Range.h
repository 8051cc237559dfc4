// Answers a Range header.
#pragma once

#include "sandbox/core/Message.h"

namespace sandbox {

// The part of `whole` that "bytes=FIRST-LAST", "bytes=FIRST-" or "bytes=-COUNT" asks for; for any
// other header, all of it.
Response rangeOf(Response whole, const QString &header);

} // namespace sandbox
