// What the searches share with the features that list the same things.
#pragma once

#include <QString>

namespace sandbox {

// A LIKE pattern, with "ESCAPE '\'", that finds `text` anywhere: its "%", "_" and "\" stand for
// themselves.
QString containing(const QString &text);

} // namespace sandbox
