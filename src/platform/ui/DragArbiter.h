// Turns the window's mouse and wheel events into gestures, and decides which view or scroller gets each.
#pragma once

#include <QObject>

namespace ui {

class Window;

class DragArbiter : public QObject
{
public:
    // The window has its native handle already.
    explicit DragArbiter(Window &window);
};

} // namespace ui
