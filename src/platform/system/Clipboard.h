// The desktop's clipboard.
#pragma once

#include <QString>

namespace clipboard {

QString text();
void setText(const QString &text);

} // namespace clipboard
