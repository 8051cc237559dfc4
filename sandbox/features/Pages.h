// The look that the service's web pages share.
#pragma once

#include <QString>

namespace sandbox {

// A whole page with the service's style around `body`, which is HTML already.
QString pageWith(const QString &title, const QString &body);

} // namespace sandbox
