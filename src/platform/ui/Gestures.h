// What a view can be told about the pointer. The window's DragArbiter recognises and delivers all of it.
#pragma once

#include "platform/core/Callback.h"
#include "platform/ui/Geometry.h"

namespace ui {

struct Pan {
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase = Phase::Began;
    QPointF start;       // Where the press was, in the view.
    QPointF location;    // Where the pointer is, in the view.
    QPointF translation; // Since the press, in the window.
    QPointF velocity;    // Points a second.
};

// A gesture goes to the view under the pointer or to its nearest ancestor that has a callback for it.
// Points are in the coordinates of the view that is told.
struct Gestures {
    Callback<QPointF> touchDown;
    Callback<QPointF> tap;
    Callback<QPointF> doubleTap; // A view that has one is told of a single tap a moment later.
    Callback<QPointF> longPress;
    Callback<QPointF> hardPress; // A right click.
    Callback<const Pan &> pan;
    Axis panAxis = Axis::Both;
};

} // namespace ui
