/*
 * Turns one left press at a time into a tap, long press, pan or scroll, as an event filter on the
 * window's native handle, where returning true keeps an event from going further. press() collects
 * the chain of views under the pointer, and m_phase then decides what move() and release() make of
 * the rest. beginDrag() picks the taker once the pointer has gone far enough, and scroll() shares
 * each distance out among nested scrollers. Wheel steps form runs that begin and end dragging in
 * the same way. Callbacks can remove views, so the fields keep them as Held or QPointer.
 */
#include "platform/ui/DragArbiter.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace ui {

namespace {

constexpr double dragDistance = 8; // Further than this from the press, it is a drag.
constexpr double longPressSeconds = 0.5;
// Measured from release to release. A single tap on a view that has doubleTap is delayed by the
// same time.
constexpr double doubleTapSeconds = 0.3;
constexpr double doubleTapDistance = 30;
constexpr double velocityWindow = 0.1;  // Seconds of movement that the velocity is taken over.
constexpr double wheelStep = 50;        // Points a notch.
constexpr double wheelRunSeconds = 0.2; // A pause this long ends a run of wheel steps.
constexpr double zoomStep = 1.1;        // A notch of Ctrl + wheel.

// panAxis is not asked, as it only narrows a pan. Nor is isEnabled(): a disabled view with
// callbacks still keeps the point from what lies behind it.
bool hasGestures(const View *view)
{
    const Gestures *gestures = view->gestures();
    return gestures && (gestures->tap || gestures->touchDown || gestures->doubleTap || gestures->longPress ||
                        gestures->hardPress || gestures->pan);
}

// What a disabled view has is not used; an ancestor may use its own instead.
const Gestures *usable(const View *view)
{
    return view->isEnabled() ? view->gestures() : nullptr;
}

// The frontmost view at `point`, in the coordinates of `view`.
View *hit(View *view, QPointF point)
{
    // This rules out the subviews too, so a subview that sticks out of its parent cannot be hit
    // there.
    if (view->isHidden() || view->touches() == View::Touches::Ignores || view->alpha() < 0.01 ||
        !QRectF(view->rect()).contains(point))
        return nullptr;
    // The search ends here without looking at subviews, as Qt's events serve the whole area.
    if (view->touches() == View::Touches::Native || view->touches() == View::Touches::NativeWithDrags)
        return view;
    const QList<View *> subviews = view->subviews();
    // Later subviews lie in front, so they are asked first.
    for (auto each = subviews.rbegin(); each != subviews.rend(); ++each)
        if (View *found = hit(*each, (*each)->mapFromParent(point)))
            return found;
    // None of the subviews took the point and the view has no use for it, so the caller goes on to
    // the siblings behind.
    if (view->touches() == View::Touches::Passes && !hasGestures(view))
        return nullptr;
    return view;
}

} // namespace

DragArbiter::Held::Held(View *view) : view(view), alive(view) {}

View *DragArbiter::Held::get() const
{
    // Both are needed: the QPointer clears when the object is destroyed, while the reference also
    // ends for a view that is removed but still exists.
    return view && alive ? view.data() : nullptr;
}

DragArbiter::DragArbiter(Window &window) : QObject(&window), m_window(window), m_handle(window.windowHandle())
{
    if (m_handle)
        m_handle->installEventFilter(this);
}

DragArbiter::~DragArbiter()
{
    // The QPointer is null if the native window was destroyed first.
    if (m_handle)
        m_handle->removeEventFilter(this);
}

bool DragArbiter::eventFilter(QObject *, QEvent *event)
{
    // Events sent by releaseNativePress() and passHeldPress() come back through this filter.
    // Handled here, the release sent from beginDrag() would end the very drag that is starting.
    if (m_sending)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return press(mouse->position(), mouse->button());
    }
    // While a press is held back its double click must be too, or the view would get that before
    // the press.
    case QEvent::MouseButtonDblClick:
        // Double taps are told apart by their timing; the second press came as a press.
        return (!m_passing || m_holding != Holding::No) && m_phase != Phase::Native;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Plain hovering goes through while idle, but is kept back during a gesture.
        if (!(mouse->buttons() & Qt::LeftButton))
            return m_phase != Phase::Idle && !m_passing && m_phase != Phase::Native;
        return move(mouse->position());
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return !m_passing && m_phase != Phase::Native;
        return release(mouse->position());
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Qt gives 120 for one notch, so 120 becomes 50 points and a finer step of 60 becomes 25.
        // Touchpads that report pixels are followed exactly.
        const QPointF delta = wheel->pixelDelta().isNull() ? QPointF(wheel->angleDelta()) / 120 * wheelStep
                                                           : QPointF(wheel->pixelDelta());
        return this->wheel(wheel->position(), delta, wheel->modifiers());
    }
    default:
        return false;
    }
}

// Pressing

bool DragArbiter::press(QPointF at, Qt::MouseButton button)
{
    // A second button does not disturb the gesture under way: it is swallowed, unless Qt is
    // handling the first press itself.
    if (m_passing || m_phase != Phase::Idle)
        return m_phase != Phase::Native && !m_passing;
    // The wheel's scrollers get their endDragging() before this press can begin another drag on
    // them.
    endWheelRun();
    const QList<Held> chain = chainAt(at);
    View *front = chain.isEmpty() ? nullptr : chain.first().get();
    if (front && front->touches() == View::Touches::NativeWithDrags) {
        // Only a left press is followed to its release; other buttons go through and leave no
        // state behind.
        m_passing = button == Qt::LeftButton;
        if (!m_passing)
            return false;
        // With no long press anywhere in the chain there is nothing to wait for, and the press
        // goes through at once.
        for (const Held &each : chain)
            if (View *view = each.get(); view && usable(view) && usable(view)->longPress) {
                m_chain = chain;
                m_pressAt = m_lastAt = at;
                m_holding = Holding::Held;
                m_longPress.startOnce(longPressSeconds, {this, &DragArbiter::holdLong});
                return true;
            }
        return false;
    }
    const bool native = front && front->touches() == View::Touches::Native;
    if (button == Qt::RightButton) {
        if (native)
            return false;
        // Only the nearest view with the callback is told. The press counts as handled even if
        // there is none.
        for (const Held &each : chain)
            if (View *view = each.get(); view && usable(view) && usable(view)->hardPress) {
                // The copy stays valid while it runs, even if the callback removes the view along
                // with its gestures.
                const Callback<QPointF> hardPress = usable(view)->hardPress;
                hardPress(inView(view, at));
                break;
            }
        return true;
    }
    if (button != Qt::LeftButton)
        return !native;

    m_chain = chain;
    m_nativeDrags = false;
    m_pressAt = m_lastAt = at;
    // Samples of an earlier gesture would otherwise count towards this one's velocity.
    m_samples.clear();
    sample(at);
    // The chain is kept all the same, so that a scroller around the text input can still take over
    // a drag.
    if (native) {
        m_phase = Phase::Native;
        return false;
    }
    m_phase = Phase::Pressed;
    m_tapTarget = {};
    // A view that refuses the tap at this point leaves it to its nearest ancestor that accepts it.
    for (const Held &each : chain) {
        View *view = each.get();
        const Gestures *gestures = view ? usable(view) : nullptr;
        if (gestures && (gestures->tap || gestures->doubleTap) && view->acceptsTapAt(inView(view, at))) {
            m_tapTarget = Held(view);
            break;
        }
    }
    for (const Held &each : chain)
        if (View *view = each.get(); view && usable(view) && usable(view)->touchDown) {
            const Callback<QPointF> touchDown = usable(view)->touchDown;
            touchDown(inView(view, at));
            break;
        }
    // The callback may have led back here and ended the press; a highlight or timer started now
    // would have nothing to end it.
    if (m_phase != Phase::Pressed)
        return true;
    setHighlight(true);
    // The timer runs only if some view wants a long press. Otherwise a press held for two seconds
    // is still a tap.
    for (const Held &each : chain)
        if (View *view = each.get(); view && usable(view) && usable(view)->longPress) {
            m_longPress.startOnce(longPressSeconds, {this, &DragArbiter::holdLong});
            break;
        }
    return true;
}

QList<DragArbiter::Held> DragArbiter::chainAt(QPointF at) const
{
    QList<Held> chain;
    // Goes from the view that was hit up to the window, so the list is innermost first. It is
    // empty if nothing was hit.
    for (View *view = hit(&m_window, at); view; view = view->superview())
        chain.append(Held(view));
    return chain;
}

QPointF DragArbiter::inView(View *view, QPointF at) const
{
    // Event positions are in the window's coordinates already, so the window itself needs no
    // mapping.
    return view == &m_window ? at : view->mapFrom(&m_window, at);
}

void DragArbiter::setHighlight(bool highlighted)
{
    View *view = m_tapTarget.get();
    // The view is told of changes only, so move() can call this for each event.
    if (!view || highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    view->setHighlighted(highlighted);
}

void DragArbiter::cancelPress()
{
    m_longPress.stop();
    // This needs m_tapTarget, so it comes before the target is cleared.
    setHighlight(false);
    // If the view is gone, setHighlight() returns early and leaves the flag set, and the next view
    // pressed would never light up.
    m_highlighted = false;
    m_tapTarget = {};
}

void DragArbiter::holdLong()
{
    // A press held back from a native view. Fired makes move() and release() swallow the rest, so
    // the view sees no part of it.
    if (m_holding == Holding::Held) {
        m_holding = Holding::Fired;
        for (const Held &each : m_chain)
            if (View *view = each.get(); view && usable(view) && usable(view)->longPress) {
                const Callback<QPointF> longPress = usable(view)->longPress;
                // The point is where the pointer is now, which can be up to 8 points from the
                // press.
                longPress(inView(view, m_lastAt));
                return;
            }
        return;
    }
    if (m_phase != Phase::Pressed)
        return;
    // The callback can lead back here and clear m_chain, so the loop goes over a copy.
    const QList<Held> chain = m_chain;
    // Clearing the tap target is what keeps the release that follows from counting as a tap as
    // well.
    cancelPress();
    m_phase = Phase::Spent;
    for (const Held &each : chain)
        if (View *view = each.get(); view && usable(view) && usable(view)->longPress) {
            const Callback<QPointF> longPress = usable(view)->longPress;
            longPress(inView(view, m_lastAt));
            return;
        }
}

// Moving

void DragArbiter::sample(QPointF at)
{
    const double now = Clock::uptime();
    m_samples.emplace_back(now, at);
    // At least two samples stay, however old; velocity() checks their age itself.
    while (m_samples.size() > 2 && m_samples.front().first < now - velocityWindow)
        m_samples.pop_front();
}

QPointF DragArbiter::velocity() const
{
    if (m_samples.size() < 2)
        return {};
    const double now = Clock::uptime();
    const auto &[lastTime, last] = m_samples.back();
    // A pointer that has stopped before letting go throws nothing.
    if (now - lastTime > velocityWindow)
        return {};
    // Takes the oldest sample in the window: with x at 0, 20 and 60 after 0, 0.04 and 0.08
    // seconds, the result is 60 / 0.08 = 750 points a second. The 0.001 avoids dividing by next to
    // nothing. After a pause, the sample that release() adds is alone in the window, so the result
    // is zero.
    for (const auto &[time, point] : m_samples)
        if (time >= now - velocityWindow && lastTime - time > 0.001)
            return (last - point) / (lastTime - time);
    return {};
}

bool DragArbiter::move(QPointF at)
{
    if (m_passing) {
        // Small movements are swallowed while the press is held back. Past 8 points the press is
        // sent on first, and then this move goes through after it.
        if (m_holding == Holding::Held) {
            m_lastAt = at;
            const QPointF moved = at - m_pressAt;
            if (std::hypot(moved.x(), moved.y()) <= dragDistance)
                return true;
            passHeldPress();
        }
        return m_holding == Holding::Fired;
    }
    if (m_phase == Phase::Idle)
        return false;
    // Taken before m_lastAt is overwritten, as scrolling goes by the distance since the last
    // event.
    const QPointF step = at - m_lastAt;
    m_lastAt = at;
    sample(at);
    switch (m_phase) {
    case Phase::Pressed:
    case Phase::Native: {
        const QPointF moved = at - m_pressAt;
        // m_nativeDrags keeps beginDrag() from being asked again on each further move of a drag
        // that stays with the text input.
        if (std::hypot(moved.x(), moved.y()) > dragDistance && !m_nativeDrags) {
            const bool native = m_phase == Phase::Native;
            beginDrag(at);
            // A text input still gets the move, unless beginDrag() has just given the drag to a
            // scroller.
            return !native || m_phase != Phase::Native;
        }
        return m_phase != Phase::Native;
    }
    case Phase::Scrolling:
        for (Axis axis : std::as_const(m_axes)) {
            // Gathered anew for each axis, as scrolling along the first may have removed a
            // scroller.
            QList<ScrollView *> scrollers;
            for (const QPointer<ScrollView> &each : std::as_const(m_scrollers))
                if (each && Owner::Ref(each.data()) && each->scrollsAlong(axis))
                    scrollers.append(each);
            scroll(scrollers, axis, along(step, axis), true);
        }
        return true;
    case Phase::Panning:
        deliverPan(int(Pan::Phase::Moved), at);
        return true;
    case Phase::Spent:
        // Nothing took the drag: the tap still counts if it ends on its view.
        if (View *view = m_tapTarget.get())
            setHighlight(QRectF(view->rect()).contains(inView(view, at)));
        return true;
    case Phase::Idle:
        break;
    }
    return true;
}

QList<ScrollView *> DragArbiter::scrollersAlong(const QList<Held> &chain, Axis axis) const
{
    QList<ScrollView *> scrollers;
    // A view that is gone gives null, which dynamic_cast passes on as null.
    for (const Held &each : chain)
        if (auto *scroller = dynamic_cast<ScrollView *>(each.get()); scroller && scroller->scrollsAlong(axis))
            scrollers.append(scroller);
    return scrollers;
}

void DragArbiter::beginDrag(QPointF at)
{
    const QPointF moved = at - m_pressAt;
    // An exact diagonal counts as vertical. A move of (9, -4) is horizontal with a distance of 9.
    m_axis = std::abs(moved.x()) > std::abs(moved.y()) ? Axis::Horizontal : Axis::Vertical;
    const double distance = along(moved, m_axis);
    const bool native = m_phase == Phase::Native;

    // The innermost taker: a scroller that can move that way, or a pan that accepts the drag.
    ScrollView *scrollTaker = nullptr;
    View *panTaker = nullptr;
    for (const Held &each : m_chain) {
        View *view = each.get();
        if (!view)
            continue;
        auto *scroller = dynamic_cast<ScrollView *>(view);
        // A scroller pulled past its end takes the drag even where it cannot move on, so that it
        // can be caught and brought back.
        if (scroller && scroller->scrollsAlong(m_axis) &&
            (scroller->canMove(m_axis, distance) || scroller->overscroll(m_axis) != 0)) {
            scrollTaker = scroller;
            break;
        }
        const Gestures *gestures = usable(view);
        // Within a text input only scrollers compete for the drag; pans are not asked.
        if (native || !gestures || !gestures->pan)
            continue;
        const Axis panAxis = gestures->panAxis;
        const Pan began{.phase = Pan::Phase::Began,
                        .start = inView(view, m_pressAt),
                        .location = inView(view, at),
                        .translation = moved,
                        .velocity = velocity()};
        if ((panAxis == Axis::Both || panAxis == m_axis) && view->acceptsPan(began)) {
            panTaker = view;
            break;
        }
    }
    // The name hides the function along(), hence ui::along() below. The loop runs on to the last
    // match, so the outermost scroller that bounces is the one pulled.
    const QList<ScrollView *> along = scrollersAlong(m_chain, m_axis);
    // Where nothing can move, the content is pulled past its end instead.
    if (!scrollTaker && !panTaker)
        for (ScrollView *scroller : along)
            if (scroller->bouncesAlong(m_axis))
                scrollTaker = scroller;

    if (native && !scrollTaker) {
        m_nativeDrags = true; // The text input goes on with the drag itself.
        return;
    }
    if (!scrollTaker && !panTaker) {
        // Nothing moves: as on a button, the press still counts if it is let go over its view.
        m_longPress.stop();
        // Unlike after a long press, m_tapTarget is kept, so release() can still deliver the tap.
        m_phase = Phase::Spent;
        return;
    }
    // From here the press can no longer become a tap or a long press.
    cancelPress();
    if (native)
        releaseNativePress(m_pressAt);

    if (panTaker) {
        m_phase = Phase::Panning;
        m_panTarget = Held(panTaker);
        // Worked out once, so the start stays the same if the view moves under the pointer.
        m_panStart = inView(panTaker, m_pressAt);
        deliverPan(int(Pan::Phase::Began), at);
        return;
    }

    m_phase = Phase::Scrolling;
    const Axis other = m_axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
    m_axes = {m_axis};
    // Content that scrolls both ways, such as a zoomed picture, follows the pointer freely.
    if (scrollTaker->scrollsAlong(other))
        m_axes.append(other);
    // Collects each scroller of the chain once, innermost first, even if it scrolls along both
    // axes.
    m_scrollers.clear();
    for (const Held &each : m_chain)
        if (auto *scroller = dynamic_cast<ScrollView *>(each.get()))
            for (Axis axis : std::as_const(m_axes))
                if (scroller->scrollsAlong(axis) && !m_scrollers.contains(scroller)) {
                    m_scrollers.append(scroller);
                    break;
                }
    // A copy, as beginDragging() may lead back here and change m_scrollers.
    const QList<QPointer<ScrollView>> scrollers = m_scrollers;
    for (const QPointer<ScrollView> &scroller : scrollers)
        if (scroller)
            scroller->beginDragging();
    // The content follows the pointer from the press on.
    for (Axis axis : std::as_const(m_axes)) {
        // The first 8 points are not lost: a press at 300 dragged to 290 scrolls by -10 at once.
        // move() has set m_lastAt already, so going on to 285 adds only -5.
        QList<ScrollView *> list;
        for (const QPointer<ScrollView> &each : scrollers)
            if (each && Owner::Ref(each.data()) && each->scrollsAlong(axis))
                list.append(each);
        scroll(list, axis, ui::along(moved, axis), true);
    }
}

// Tells the text input that its press is over where it began, so that it selects nothing.
void DragArbiter::releaseNativePress(QPointF at)
{
    if (!m_handle)
        return;
    // sendEvent() delivers before it returns, so the flag covers just this event. The real release
    // is swallowed later, as the phase is no longer Native.
    m_sending = true;
    QMouseEvent release(QEvent::MouseButtonRelease, at, m_handle->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(m_handle, &release);
    m_sending = false;
}

// The held press goes to the view after all, where it began, and what follows goes through as it comes.
void DragArbiter::passHeldPress()
{
    m_longPress.stop();
    // Set before sending, so that the moves and the release after this press go through.
    m_holding = Holding::No;
    m_chain.clear();
    if (!m_handle)
        return;
    m_sending = true;
    QMouseEvent press(QEvent::MouseButtonPress, m_pressAt, m_handle->mapToGlobal(m_pressAt), Qt::LeftButton,
                      Qt::LeftButton, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(m_handle, &press);
    m_sending = false;
}

// Innermost first, except that a page which scrolls before its inner lists goes first towards its end;
// a scroller pulled past an end comes back first.
void DragArbiter::scroll(const QList<ScrollView *> &scrollers, Axis axis, double distance, bool mayOverscroll)
{
    if (std::abs(distance) < 1e-9 || scrollers.isEmpty())
        return;
    // dragAlong() may remove any of the scrollers, so each is checked again before it is used.
    QList<QPointer<ScrollView>> held;
    for (ScrollView *scroller : scrollers)
        held.append(scroller);
    const auto there = [](const QPointer<ScrollView> &scroller) {
        return scroller && Owner::Ref(scroller.data());
    };

    // The same sign means that the drag leads back from the overscroll. What that uses up is taken
    // off before the others get a share.
    for (const QPointer<ScrollView> &scroller : held)
        if (there(scroller) && scroller->overscroll(axis) * distance > 0)
            distance -= scroller->dragAlong(axis, distance, false);

    // For a list inside such a page, the order is page, list towards the end and list, page
    // towards the start.
    QList<QPointer<ScrollView>> order;
    if (distance < 0) // Towards the end of the content.
        for (auto each = held.rbegin(); each != held.rend(); ++each)
            if (there(*each) && (*each)->scrollsBeforeInnerLists())
                order.append(*each);
    for (const QPointer<ScrollView> &scroller : held)
        if (!order.contains(scroller))
            order.append(scroller);

    for (const QPointer<ScrollView> &scroller : std::as_const(order)) {
        if (std::abs(distance) < 1e-9)
            return;
        // Each scroller takes what it can and leaves the rest: of -30, one with 20 points to go
        // uses -20 and passes on -10.
        if (there(scroller))
            distance -= scroller->dragAlong(axis, distance, false);
    }
    if (!mayOverscroll || std::abs(distance) < 1e-9)
        return;
    // What is left goes past the end of one scroller, the last in the order that bounces.
    for (auto each = order.rbegin(); each != order.rend(); ++each)
        if (there(*each) && (*each)->bouncesAlong(axis)) {
            (*each)->dragAlong(axis, distance, true);
            return;
        }
}

void DragArbiter::deliverPan(int phase, QPointF at)
{
    View *view = m_panTarget.get();
    // Not usable(): a view disabled in the middle of a pan still gets its moves and its end.
    const Gestures *gestures = view ? view->gestures() : nullptr;
    if (!gestures || !gestures->pan)
        return;
    const Pan pan{.phase = Pan::Phase(phase),
                  .start = m_panStart,
                  .location = inView(view, at),
                  .translation = at - m_pressAt,
                  .velocity = velocity()};
    const Callback<const Pan &> callback = gestures->pan;
    callback(pan);
}

// Releasing

bool DragArbiter::release(QPointF at)
{
    if (m_passing) {
        m_passing = false;
        // Reset before the press is sent on, and kept aside to tell whether the release belongs to
        // a fired long press, which the view must not see.
        const Holding holding = std::exchange(m_holding, Holding::No);
        if (holding == Holding::Held)
            passHeldPress(); // A tap: the view gets its press and release together.
        m_chain.clear();
        return holding == Holding::Fired;
    }
    // Idle before any callback runs, so that whatever a callback sets off finds no gesture under
    // way.
    const Phase phase = std::exchange(m_phase, Phase::Idle);
    sample(at);
    m_lastAt = at;
    bool consumed = true;
    switch (phase) {
    case Phase::Pressed:
    case Phase::Spent: {
        m_longPress.stop();
        View *view = m_tapTarget.get();
        // Worked out while the target is known. A press let go outside its view is no tap.
        const bool inside = view && QRectF(view->rect()).contains(inView(view, at));
        setHighlight(false);
        m_tapTarget = {};
        if (view && inside)
            tap(view, inView(view, at));
        break;
    }
    case Phase::Native:
        consumed = false;
        break;
    case Phase::Scrolling:
        endScroll(velocity());
        break;
    case Phase::Panning:
        deliverPan(int(Pan::Phase::Ended), at);
        m_panTarget = {};
        break;
    case Phase::Idle:
        break;
    }
    m_chain.clear();
    m_highlighted = false;
    return consumed;
}

void DragArbiter::tap(View *view, QPointF at)
{
    const Gestures *gestures = usable(view);
    if (!gestures)
        return;
    // Without a double tap to wait for, the tap is delivered at once.
    if (!gestures->doubleTap) {
        const Callback<QPointF> tap = gestures->tap;
        tap(at);
        return;
    }
    const double now = Clock::uptime();
    if (m_lastTap.get() == view && now - m_lastTapTime <= doubleTapSeconds &&
        std::hypot(at.x() - m_lastTapAt.x(), at.y() - m_lastTapAt.y()) <= doubleTapDistance) {
        // The first tap has not been delivered yet, so the view hears of the double tap alone.
        m_pendingTap.stop();
        // A third quick tap starts a new pair instead of making a second double tap.
        m_lastTap = {};
        const Callback<QPointF> doubleTap = gestures->doubleTap;
        doubleTap(at);
        return;
    }
    m_lastTap = Held(view);
    m_lastTapTime = now;
    m_lastTapAt = at;
    // The gestures are looked up again when the time is up, as the view may have been disabled
    // meanwhile.
    m_pendingTap.startOnce(doubleTapSeconds, {view, [view, at] {
                                                  if (const Gestures *later = usable(view))
                                                      later->tap(at);
                                              }});
}

void DragArbiter::endScroll(QPointF velocity)
{
    const QList<QPointer<ScrollView>> scrollers = std::exchange(m_scrollers, {});
    // The fling goes to the first scroller, in the order of the drag, that can still move that way.
    const double distance = along(velocity, m_axis);
    QList<ScrollView *> live;
    for (const QPointer<ScrollView> &each : scrollers)
        if (each && Owner::Ref(each.data()))
            live.append(each);
    // The same order as in scroll(), so the fling goes on where the drag was.
    QList<QPointer<ScrollView>> order;
    if (distance < 0)
        for (auto each = live.rbegin(); each != live.rend(); ++each)
            if ((*each)->scrollsBeforeInnerLists())
                order.append(*each);
    for (ScrollView *scroller : live)
        if (!order.contains(scroller))
            order.append(scroller);
    ScrollView *flung = nullptr;
    for (const QPointer<ScrollView> &scroller : order)
        if (scroller && scroller->canMove(m_axis, distance) && scroller->overscroll(m_axis) == 0) {
            flung = scroller;
            break;
        }
    // The scrollers after the flung one go along with it, as those that can take over its
    // movement.
    QList<QPointer<ScrollView>> handOff;
    bool after = false;
    for (const QPointer<ScrollView> &scroller : order) {
        if (after)
            handOff.append(scroller);
        after = after || scroller == flung;
    }
    // Each scroller that began dragging gets its end. Only the flung one and pagers along the axis
    // get a velocity; the rest get zero.
    for (const QPointer<ScrollView> &scroller : order) {
        if (!scroller || !Owner::Ref(scroller.data()))
            continue;
        QPointF thrown;
        // A drag along one axis drops the sideways part: (120, -900) becomes (0, -900) when
        // vertical.
        if (scroller == flung || (scroller->isPaging() && scroller->scrollsAlong(m_axis)))
            thrown = m_axes.size() > 1            ? velocity
                     : m_axis == Axis::Horizontal ? QPointF(velocity.x(), 0)
                                                  : QPointF(0, velocity.y());
        scroller->endDragging(thrown, scroller == flung ? handOff : QList<QPointer<ScrollView>>());
    }
}

// The wheel

bool DragArbiter::wheel(QPointF at, QPointF delta, Qt::KeyboardModifiers modifiers)
{
    if (m_passing || m_phase == Phase::Native)
        return false;
    // Wheel steps are swallowed during a gesture, so that the two do not move the same scrollers.
    if (m_phase != Phase::Idle)
        return true;
    const QList<Held> chain = chainAt(at);
    View *front = chain.isEmpty() ? nullptr : chain.first().get();
    if (front && front->touches() == View::Touches::NativeWithDrags)
        return false;

    if (modifiers & Qt::ControlModifier) {
        for (const Held &each : chain)
            if (auto *scroller = dynamic_cast<ScrollView *>(each.get()); scroller && scroller->zooms()) {
                // Two notches up give 1.1 squared, or 1.21; one notch down gives about 0.91. The
                // point under the pointer is passed along.
                scroller->zoomBy(std::pow(zoomStep, delta.y() / wheelStep), inView(scroller, at));
                break;
            }
        return true;
    }
    // Shift turns an upright wheel sideways, unless the event already has a sideways part.
    if (modifiers & Qt::ShiftModifier && delta.x() == 0)
        delta = {delta.y(), 0};
    const Axis axis = std::abs(delta.x()) > std::abs(delta.y()) ? Axis::Horizontal : Axis::Vertical;
    const double distance = along(delta, axis);
    if (distance == 0)
        return true;
    if (!m_wheelScrollers.isEmpty() && axis != m_wheelAxis)
        endWheelRun();
    // The scrollers are chosen at the first step and kept for the run, even if other views come
    // under the pointer as the content moves.
    if (m_wheelScrollers.isEmpty()) {
        m_wheelAxis = axis;
        for (ScrollView *scroller : scrollersAlong(chain, axis))
            m_wheelScrollers.append(scroller);
        const QList<QPointer<ScrollView>> scrollers = m_wheelScrollers;
        for (const QPointer<ScrollView> &scroller : scrollers)
            if (scroller)
                scroller->beginDragging();
    }
    // endWheelRun() uses only the sign, so the last step decides which way a pager turns.
    m_wheelDirection = distance;
    QList<ScrollView *> scrollers;
    for (const QPointer<ScrollView> &each : std::as_const(m_wheelScrollers))
        if (each && Owner::Ref(each.data()))
            scrollers.append(each);
    // Wheel steps stop at the end of the content; whatever is left over is dropped.
    scroll(scrollers, axis, distance, false);
    if (!m_wheelScrollers.isEmpty())
        m_wheelEnd.startOnce(wheelRunSeconds, {this, &DragArbiter::endWheelRun});
    return true;
}

// A pager turns to the next page in the direction of the run.
void DragArbiter::endWheelRun()
{
    m_wheelEnd.stop();
    // Emptied first, so a call from within endDragging() finds no run. Without a run, as on most
    // presses, nothing happens.
    const QList<QPointer<ScrollView>> scrollers = std::exchange(m_wheelScrollers, {});
    for (const QPointer<ScrollView> &scroller : scrollers) {
        if (!scroller || !Owner::Ref(scroller.data()))
            continue;
        QPointF thrown;
        if (scroller->isPaging()) {
            // Only pagers are thrown, at a fixed speed whatever the size of the steps; other
            // scrollers stop where they are.
            const double speed = (m_wheelDirection > 0 ? 1 : -1) * 1000;
            thrown = m_wheelAxis == Axis::Horizontal ? QPointF(speed, 0) : QPointF(0, speed);
        }
        scroller->endDragging(thrown, {});
    }
}

} // namespace ui
