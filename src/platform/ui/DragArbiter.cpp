#include "platform/ui/DragArbiter.h"

#include "platform/ui/Window.h"

namespace ui {

// Gesture recognition is not in place yet: the window gets Qt's own mouse events.
DragArbiter::DragArbiter(Window &window) : QObject(&window) {}

} // namespace ui
