// Where an outside service would take over the screen: the sandbox's own sheet lets the user decide.
#pragma once

#include "platform/core/Callback.h"
#include "platform/standins/OutsideResult.h"

#include <QString>

namespace standins {

// The sheet's title names the sandbox, the service and what it was asked. Outside the sandbox the
// answer is Unavailable. `done` runs once, never before this call has returned.
void askSandbox(const QString &service, const QString &what, Callback<OutsideResult> done);

// The choices of the sheet, as they show.
inline constexpr char succeedChoice[] = "沙盒：成功";
inline constexpr char failChoice[] = "沙盒：失败";
inline constexpr char cancelChoice[] = "沙盒：取消";

} // namespace standins
