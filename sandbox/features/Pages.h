// The look that the service's web pages share.
#pragma once

#include "sandbox/core/Message.h"

namespace sandbox {

// A whole page with the service's style around `body`, which is HTML already.
QString pageWith(const QString &title, const QString &body);
// The page of an address that leads nowhere, with status 404: `what` says what was not found.
Response missingPage(const QString &what = "你要找的页面不存在");

} // namespace sandbox
