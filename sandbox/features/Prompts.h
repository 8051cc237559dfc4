// The prompts that the app may show at launch: the server's pop-up, the rating prompt and the forced
// update. Each is off until "/control/prompts" turns it on, so that a fresh profile meets none of them.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// The configuration's "alert", or an empty object while the pop-up is off.
QJsonObject serverAlert(Call &call);
// The configuration's "soft_comment_on".
bool ratingPromptOn(Call &call);
// Whether the review check answers code 999 and the store holds a newer version than the app's.
bool forcedUpdateOn(Call &call);
// The version that the store holds while the forced update is on.
inline constexpr char newestStoreVersion[] = "9.9.0";

} // namespace sandbox
