// Where a channel item or a block's "更多" button leads: a jump type from the server and its parameter.
#pragma once

#include <QStringList>

namespace ui {
class View;
}

namespace channels {

// The jump types that lead somewhere, in the order in which they are matched.
QStringList jumpTypes();

// Pushes the type's screen, given the parameter, on the stack of the screen that shows `from`. A type is
// matched exactly; the parameter is never looked at. False, and nothing opens, for any other type, or
// when no screen with a stack holds `from`.
bool jump(const QString &type, const QString &parameter, const ui::View *from);

} // namespace channels
