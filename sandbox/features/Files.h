// Sample pictures and media, and what readers upload.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// Keeps the files of the request and gives their addresses, in the order sent.
QStringList saveUploads(Call &call);

} // namespace sandbox
