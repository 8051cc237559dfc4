// The reading reminders that each reader sets, as the configuration carries them.
#pragma once

#include "sandbox/core/Call.h"

namespace sandbox {

// The configuration's "nao_ling": the reminder texts, and the reader's own times once they are set.
QJsonObject alarmSetUp(Call &call);

} // namespace sandbox
