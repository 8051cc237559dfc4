// A reader's profile as another reader sees it: the record with its counts, the notes, and the plans.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// The plans that a reader ("ta_user_id", else the caller) has joined and created, as a profile lists them.
QJsonObject profilePlans(Call &call);

} // namespace sandbox
