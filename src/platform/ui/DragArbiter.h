// Turns the window's mouse and wheel events into gestures, and decides which view or scroller gets each.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/Geometry.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWindow>

#include <deque>

namespace ui {

class ScrollView;
class View;
class Window;

// A press that stays within a few points is a tap, or a long press once held; one that moves further
// is a drag along the axis it moved most, which goes to the innermost scroller or pan that takes it.
// Views that take text get Qt's own events instead, unless a scroller takes their drag.
class DragArbiter : public QObject, public Owner
{
public:
    // The window has its native handle already.
    explicit DragArbiter(Window &window);
    ~DragArbiter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A view that may go while it is held: it counts only while it is there and not yet removed.
    struct Held {
        QPointer<View> view;
        Owner::Ref alive;

        Held() = default;
        explicit Held(View *view);
        View *get() const;
    };

    enum class Phase {
        Idle,
        Pressed,   // Might still be a tap or a long press.
        Native,    // A text input's own press, which Qt handles.
        Scrolling, // Scrollers follow the pointer.
        Panning,   // A view's pan callback follows it.
        Spent,     // A long press has fired, or nothing takes the drag: the rest is ignored.
    };

    bool press(QPointF at, Qt::MouseButton button);
    bool move(QPointF at);
    bool release(QPointF at);
    bool wheel(QPointF at, QPointF delta, Qt::KeyboardModifiers modifiers);

    QList<Held> chainAt(QPointF at) const;
    QPointF inView(View *view, QPointF at) const;
    void beginDrag(QPointF at);
    void cancelPress();
    void setHighlight(bool highlighted);
    void holdLong();
    void tap(View *view, QPointF at);
    void sample(QPointF at);
    QPointF velocity() const;
    void deliverPan(int phase, QPointF at);
    QList<ScrollView *> scrollersAlong(const QList<Held> &chain, Axis axis) const;
    void scroll(const QList<ScrollView *> &scrollers, Axis axis, double distance, bool mayOverscroll);
    void endScroll(QPointF velocity);
    void endWheelRun();
    void releaseNativePress(QPointF at);
    void passHeldPress();

    Window &m_window;
    QPointer<QWindow> m_handle;
    Phase m_phase = Phase::Idle;
    bool m_passing = false; // A press on a view that handles drags itself: Qt delivers all of it.
    // Such a press under a long-press callback is kept back from the view until it is clearly no long
    // press: once one has fired, the view sees nothing of it.
    enum class Holding { No, Held, Fired };
    Holding m_holding = Holding::No;
    bool m_sending = false;     // An event of the arbiter's own, which goes through.
    bool m_nativeDrags = false; // No scroller took a text input's drag, which is then its own.
    QPointF m_pressAt;          // In the window.
    QPointF m_lastAt;
    QList<Held> m_chain; // Under the press, innermost first.
    Held m_tapTarget;
    bool m_highlighted = false;
    Held m_panTarget;
    QPointF m_panStart;
    Axis m_axis = Axis::Vertical;
    QList<Axis> m_axes;
    QList<QPointer<ScrollView>> m_scrollers;
    std::deque<std::pair<double, QPointF>> m_samples;
    Timer m_longPress;
    Timer m_pendingTap;
    Held m_lastTap;
    double m_lastTapTime = -1;
    QPointF m_lastTapAt;
    QList<QPointer<ScrollView>> m_wheelScrollers;
    Axis m_wheelAxis = Axis::Vertical;
    double m_wheelDirection = 0;
    Timer m_wheelEnd;
};

} // namespace ui
