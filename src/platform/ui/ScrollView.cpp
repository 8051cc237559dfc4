/*
 * Content is moved under the view by its offset, and moveTo() is the one place that changes it:
 * drags, coasts, animations and zooms all end there, and it tells didScroll. A drag runs through
 * beginDragging(), dragAlong() and endDragging(); settle() then starts a coast on the axes that
 * need one, or ends the scrolling. One timer steps both axes' coasts, while animated moves run as
 * tweens, and stopMotion() cuts off either kind without a word to listeners. m_moves counts
 * motions begun or stopped, which shows endDragging() that a listener has taken over.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Animation.h"

#include <cmath>

namespace ui {

namespace {

constexpr double frameSeconds = 1.0 / 60;
constexpr double friction = 0.998; // What is left of the speed after each millisecond of inertia.
constexpr double stiffness = 200;  // Of the spring beyond an end and towards a page, per second squared.
constexpr double restingSpeed = 5; // Points a second.
// Points within which the content counts as having arrived.
constexpr double restingDistance = 0.5;
constexpr double rubberBand = 0.55; // How hard it gets to pull content past an end.
constexpr double pageFlick = 250;   // Pointer speed that turns a page even if less than half was dragged.
constexpr double animationSeconds = 0.3;
constexpr double indicatorWidth = 2.5;
constexpr double indicatorMargin = 2;
constexpr double shortestIndicator = 20;
// In points, except in pageTarget(), where it is a fraction of a page.
constexpr double tolerance = 0.01;

double along(QSizeF size, Axis axis)
{
    return axis == Axis::Horizontal ? size.width() : size.height();
}

void setAlong(QPointF &point, Axis axis, double value)
{
    (axis == Axis::Horizontal ? point.rx() : point.ry()) = value;
}

int indexOf(Axis axis)
{
    return axis == Axis::Horizontal ? 0 : 1;
}

// How far content shows past its end when the pointer has pulled it `pulled` points, and back.
double banded(double pulled, double length)
{
    // The result nears `length` but does not reach it: with a length of 400, a pull of 100 shows
    // about 48 and one of 1000 about 232.
    length = std::max(length, 1.0);
    return (1 - 1 / (pulled * rubberBand / length + 1)) * length;
}

double unbanded(double shown, double length)
{
    length = std::max(length, 1.0);
    // At the full length the division below would be by zero.
    shown = std::clamp(shown, 0.0, length * 0.999);
    return length / rubberBand * (1 / (1 - shown / length) - 1);
}

} // namespace

ScrollView::ScrollView() : m_content(add({0, 0, 0, 0}))
{
    for (View *&indicator : m_indicators) {
        indicator = add({0, 0, 0, 0}, rgb(0x000000, 0.35));
        indicator->setTouches(Touches::Ignores);
        indicator->setCornerRadius(indicatorWidth / 2);
        indicator->setAlpha(0);
    }
}

ScrollView::~ScrollView() = default;

View *ScrollView::content() const
{
    return m_content;
}

QSizeF ScrollView::contentSize() const
{
    return m_contentSize;
}

void ScrollView::setContentSize(QSizeF size)
{
    // Kept before the early return, as the size at scale 1: at scale 2 a width of 600 is stored as
    // 300, which applyZoom() multiplies again.
    if (m_zoomView)
        m_zoomContentBase = size / m_zoomScale;
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    m_content->setSize(size);
    // At rest, content that has shrunk does not leave the view looking past its end.
    if (!m_dragging && !m_coastTimer.isActive() && !m_animating) {
        // Only the far end is checked, so content resting before its start stays where it is.
        const QPointF high = maxContentOffset();
        const QPointF clamped(std::min(m_offset.x(), high.x()), std::min(m_offset.y(), high.y()));
        if (clamped != m_offset)
            moveTo(clamped);
    }
    placeIndicators();
    didChangeContentSize.notify();
}

QMarginsF ScrollView::contentInset() const
{
    return m_inset;
}

void ScrollView::setContentInset(const QMarginsF &inset)
{
    // The offset is left alone even if it now lies outside the range; a caller that wants it moved
    // sets it, as PickerWheel does.
    m_inset = inset;
    placeIndicators();
}

QPointF ScrollView::contentOffset() const
{
    return m_offset;
}

QPointF ScrollView::minContentOffset() const
{
    return {-m_inset.left(), -m_inset.top()};
}

QPointF ScrollView::maxContentOffset() const
{
    const QPointF low = minContentOffset();
    // Content 300 high in a view of 500 without insets would give -200; the low end wins, so the
    // range is empty and not reversed.
    return {std::max(m_contentSize.width() + m_inset.right() - width(), low.x()),
            std::max(m_contentSize.height() + m_inset.bottom() - height(), low.y())};
}

void ScrollView::setContentOffset(QPointF offset, bool animated)
{
    setContentOffset(offset, animated ? animationSeconds : 0);
}

void ScrollView::setContentOffset(QPointF offset, double seconds)
{
    // An animated move asked for while another is under way goes on from where the content is, and ends
    // at the new offset when that one would have ended. Started anew at each ask, the moves of a list that
    // grows faster than they last, such as a busy chat following its newest row, would never get there.
    // Under a finger or while coasting, an ask starts its own move, as it always has.
    if (seconds > 0 && m_move && !m_dragging && !m_coastTimer.isActive()) {
        // `seconds` has no effect on this path, since the running tween keeps its own end.
        ++m_moves;
        *m_move = {.from = m_offset, .to = offset, .base = m_move->progress, .progress = m_move->progress};
        return;
    }
    stopMotion();
    // A jump, or a move to where the content already is, sends no didEndScrolling.
    // PickerWheel::tapRow() depends on knowing this.
    if (seconds <= 0 || offset == m_offset) {
        moveTo(offset);
        return;
    }
    m_animating = true;
    m_move = AnimatedMove{.from = m_offset, .to = offset};
    const auto step = [this](double progress) {
        // The curve can come to 1 a step before the end, whose step then finds the move gone.
        if (!m_move)
            return;
        AnimatedMove &move = *m_move;
        if (progress >= 1) {
            // Gone before the last step, so that a move asked for from there starts afresh.
            const QPointF end = move.to;
            m_move.reset();
            moveTo(end);
            return;
        }
        move.progress = progress;
        // For a move redirected at progress 0.4, progress 0.7 gives 0.3 / 0.6, half of the new
        // way. `base` is below 1 here, since a move is gone once its progress reaches 1.
        const double along = (progress - move.base) / (1 - move.base);
        moveTo(move.from + (move.to - move.from) * along);
    };
    // Both callbacks belong to m_animation, so stopMotion() can drop them together; a move that is
    // cut short does not report an end.
    tween(seconds, {&m_animation, step}, {&m_animation, [this] {
                                              m_animating = false;
                                              endScrolling();
                                          }});
}

void ScrollView::scrollRectToVisible(const Rect &rect, bool animated)
{
    QPointF offset = m_offset;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const double start = along(rect.topLeft(), axis);
        const double end = along(rect.bottomRight(), axis);
        const double length = along(size(), axis);
        double value = along(offset, axis);
        // With a view 500 long at offset 0, a rect from 700 to 760 asks for 260. The start is
        // checked second, so a rect longer than the view shows its beginning.
        if (end > value + length)
            value = end - length;
        if (start < value)
            value = start;
        setAlong(offset, axis,
                 std::clamp(value, along(minContentOffset(), axis), along(maxContentOffset(), axis)));
    }
    if (offset != m_offset)
        setContentOffset(offset, animated);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
}

void ScrollView::setBounces(bool bounces)
{
    m_bounces = bounces;
}

void ScrollView::setAlwaysBounceVertical(bool bounces)
{
    m_alwaysBounceVertical = bounces;
}

void ScrollView::setShowsScrollIndicator(bool shows)
{
    m_showsIndicator = shows;
    if (!shows)
        for (View *indicator : m_indicators)
            indicator->setAlpha(0);
}

void ScrollView::setPagingEnabled(bool paging)
{
    m_paging = paging;
}

void ScrollView::setScrollsBeforeInnerLists(bool first)
{
    m_scrollsFirst = first;
}

void ScrollView::setZoomView(View *view, double minimumScale, double maximumScale)
{
    // The view's frame and the content size at this moment become those of scale 1, so both should
    // be in place before the call.
    m_zoomView = view;
    m_zoomBase = view ? view->frame() : Rect();
    // Keeps the bounds in order, as the clamp in applyZoom() requires.
    m_minimumScale = std::min(minimumScale, maximumScale);
    m_maximumScale = maximumScale;
    m_zoomScale = 1;
    m_zoomContentBase = m_contentSize;
}

double ScrollView::zoomScale() const
{
    return m_zoomScale;
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    if (!m_zoomView)
        return;
    stopMotion();
    const QPointF anchor = bounds().center();
    // Without animation the zoom sends no didEndScrolling, unlike zoomBy().
    if (!animated) {
        applyZoom(scale, anchor);
        return;
    }
    m_animating = true;
    const double from = m_zoomScale;
    const auto step = [this, from, scale, anchor](double progress) {
        applyZoom(from + (scale - from) * progress, anchor);
    };
    tween(animationSeconds, {&m_animation, step}, {&m_animation, [this] {
                                                       m_animating = false;
                                                       endScrolling();
                                                   }});
}

bool ScrollView::isDragging() const
{
    return m_dragging;
}

bool ScrollView::isDecelerating() const
{
    return m_coastTimer.isActive();
}

void ScrollView::layoutSubviews()
{
    m_content->setOrigin(-m_offset);
    placeIndicators();
}

// Driven by the arbiter

bool ScrollView::scrollsAlong(Axis axis) const
{
    if (!m_scrollEnabled)
        return false;
    // Lets short content be pulled and spring back, though canMove() still says no for it.
    if (axis == Axis::Vertical && m_alwaysBounceVertical && m_bounces)
        return true;
    return along(maxContentOffset(), axis) - along(minContentOffset(), axis) > tolerance;
}

bool ScrollView::bouncesAlong(Axis axis) const
{
    return m_bounces && scrollsAlong(axis);
}

bool ScrollView::canMove(Axis axis, double pointerDistance) const
{
    if (!scrollsAlong(axis))
        return false;
    // A positive distance is a pointer going right or down, which lowers the offset and so needs
    // room towards the start.
    const double offset = along(m_offset, axis);
    if (pointerDistance > 0)
        return offset > along(minContentOffset(), axis) + tolerance;
    return offset < along(maxContentOffset(), axis) - tolerance;
}

double ScrollView::overscroll(Axis axis) const
{
    const double offset = along(m_offset, axis);
    const double low = along(minContentOffset(), axis);
    const double high = along(maxContentOffset(), axis);
    // Negative before the start, positive past the end, 0 within the range.
    return offset < low ? offset - low : offset > high ? offset - high : 0;
}

void ScrollView::beginDragging()
{
    // A move or coast caught by the finger ends here without didEndScrolling.
    stopMotion();
    m_dragging = true;
    // pageTarget() measures from here, so that one drag turns one page at most.
    m_dragStart = m_offset;
    willBeginDragging.notify();
}

// Returns how much of the pointer's distance was used, with the pointer's sign. At offset 30, a
// pointer moving 50 down takes the content to 0: without overscroll the result is 30, and with it
// the other 20 stretch the content and all 50 count as used.
double ScrollView::dragAlong(Axis axis, double pointerDistance, bool mayOverscroll)
{
    const double wanted = -pointerDistance;
    const double offset = along(m_offset, axis);
    const double low = along(minContentOffset(), axis);
    const double high = along(maxContentOffset(), axis);
    const double length = along(size(), axis);
    double next = offset;
    double used = 0;
    if (offset < low - tolerance && wanted > 0) {
        // What shows past the end is turned back into pointer distance first, so the content
        // retraces the way it was pulled out.
        const double pulled = unbanded(low - offset, length);
        used = std::min(wanted, pulled);
        next = low - banded(pulled - used, length);
    } else if (offset > high + tolerance && wanted < 0) {
        const double pulled = unbanded(offset - high, length);
        used = -std::min(-wanted, pulled);
        next = high + banded(pulled + used, length);
    } else if (offset >= low - tolerance && offset <= high + tolerance) {
        next = std::clamp(offset + wanted, low, high);
        used = next - offset;
    }
    const double rest = wanted - used;
    if (mayOverscroll && bouncesAlong(axis) && std::abs(rest) > tolerance) {
        const double edge = rest < 0 ? low : high;
        const double shown = std::max(0.0, rest < 0 ? edge - next : next - edge);
        // The stretch already shown is unbanded before the rest is added, so many small pulls come
        // to the same as one long one.
        const double pulled = unbanded(shown, length) + std::abs(rest);
        next = rest < 0 ? edge - banded(pulled, length) : edge + banded(pulled, length);
        used = wanted;
    }
    QPointF moved = m_offset;
    setAlong(moved, axis, next);
    moveTo(moved);
    return -used;
}

void ScrollView::endDragging(QPointF velocity, const QList<QPointer<ScrollView>> &handOff)
{
    if (!m_dragging)
        return;
    // Cleared before the listeners run, so that an animated move they ask for is not treated as
    // one under a finger.
    m_dragging = false;
    m_handOff = handOff;
    const unsigned moves = m_moves;
    // A listener may destroy this view, so `alive` is tested before any member is read.
    const Owner::Ref alive(this);
    didEndDragging.notify();
    // A listener that has moved the content itself, such as a refresh control, is left to it.
    if (alive && moves == m_moves)
        settle(-velocity);
}

// Velocity here is that of the offset.
void ScrollView::settle(QPointF velocity)
{
    bool moving = false;
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        if (!scrollsAlong(axis))
            continue;
        const double speed = along(velocity, axis);
        if (m_paging) {
            // Paging asks for a target even at no speed, which brings content let go between two
            // pages to one of them.
            const double target = pageTarget(axis, speed);
            if (std::abs(target - along(m_offset, axis)) > restingDistance) {
                coast(axis, speed, target);
                moving = true;
            }
        } else if (overscroll(axis) != 0 || std::abs(speed) > restingSpeed) {
            coast(axis, speed, std::nullopt);
            moving = true;
        }
    }
    // With nothing to coast, the scrolling ends now; otherwise coastStep() ends it.
    if (!moving)
        endScrolling();
}

double ScrollView::pageTarget(Axis axis, double velocity) const
{
    const double page = std::max(along(size(), axis), 1.0);
    const double offset = along(m_offset, axis);
    const double start = std::round(along(m_dragStart, axis) / page);
    double index = std::round(offset / page);
    // On pages 320 wide, a drag from 0 let go at 100 with speed 300 turns to page 1, at 320; below
    // the flick speed it would round back to 0. The tolerance keeps an offset a hair off a page
    // from counting as the page before or after.
    if (velocity > pageFlick)
        index = std::floor(offset / page + tolerance) + 1;
    else if (velocity < -pageFlick)
        index = std::ceil(offset / page - tolerance) - 1;
    index = std::clamp(index, start - 1, start + 1);
    // A last page that is not full ends at the content's end, not at a multiple of the page.
    return std::clamp(index * page, along(minContentOffset(), axis), along(maxContentOffset(), axis));
}

void ScrollView::coast(Axis axis, double velocity, std::optional<double> target)
{
    ++m_moves;
    m_coasts[indexOf(axis)] = {.active = true, .velocity = velocity, .target = target};
    // A second axis joins the running timer, and must not reset the time of its last step.
    if (!m_coastTimer.isActive()) {
        m_lastStep = Clock::uptime();
        m_coastTimer.startRepeating(frameSeconds, {this, &ScrollView::coastStep});
    }
}

void ScrollView::coastStep()
{
    const double now = Clock::uptime();
    // After a pause of a second the step still counts as 0.05, since one huge step would throw the
    // spring far past its anchor.
    const double seconds = std::clamp(now - std::exchange(m_lastStep, now), 0.001, 0.05);
    bool moving = false;
    // The step stands before `||` so that the second axis is moved even when the first is still
    // moving.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical})
        if (m_coasts[indexOf(axis)].active)
            moving = coastAxis(axis, seconds) || moving;
    if (!moving) {
        // Stopped before the listeners are told, so they find the view at rest and may start a
        // move of their own.
        m_coastTimer.stop();
        m_handOff.clear();
        endScrolling();
    }
}

// One step of one axis; false once it is at rest.
bool ScrollView::coastAxis(Axis axis, double seconds)
{
    Coast &coast = m_coasts[indexOf(axis)];
    const double offset = along(m_offset, axis);
    const double low = along(minContentOffset(), axis);
    const double high = along(maxContentOffset(), axis);
    const auto place = [&](double value) {
        QPointF moved = m_offset;
        setAlong(moved, axis, value);
        moveTo(moved);
    };

    // A page target wins over the ends; past an end, that end pulls. With no anchor the content
    // runs free and slows by friction.
    const std::optional<double> anchor = coast.target    ? coast.target
                                         : offset < low  ? std::optional(low)
                                         : offset > high ? std::optional(high)
                                                         : std::nullopt;
    if (anchor) {
        // A critically damped spring.
        const double stretch = offset - *anchor;
        // The speed is updated before the offset. Held still 20 points past an end, a step of 1/60
        // second gives a speed of about -67 and moves the content back by 1.1 points.
        coast.velocity += (-stiffness * stretch - 2 * std::sqrt(stiffness) * coast.velocity) * seconds;
        const double next = offset + coast.velocity * seconds;
        // Both have to be small: content that rushes through the anchor is not at rest.
        if (std::abs(next - *anchor) < restingDistance && std::abs(coast.velocity) < restingSpeed * 4) {
            place(*anchor);
            coast = {};
            return false;
        }
        place(next);
        return true;
    }

    // Raised to the milliseconds passed, so the slowing does not depend on the frame rate: 1/60
    // second leaves about 0.967 of the speed.
    coast.velocity *= std::pow(friction, seconds * 1000);
    if (std::abs(coast.velocity) < restingSpeed) {
        coast = {};
        return false;
    }
    const double next = offset + coast.velocity * seconds;
    if (next >= low && next <= high) {
        place(next);
        return true;
    }
    const double edge = next < low ? low : high;
    // Past the end the fling goes on in an outer scroller that can take it, else it bounces, or stops.
    for (const QPointer<ScrollView> &outer : std::as_const(m_handOff)) {
        // canMove() takes the pointer's direction, which is opposite to the offset's speed.
        if (outer && outer != this && outer->canMove(axis, -coast.velocity)) {
            // Copied out, as the reset below clears it before the outer scroller gets it.
            const double velocity = coast.velocity;
            place(edge);
            coast = {};
            QList<QPointer<ScrollView>> rest = m_handOff;
            // The outer scroller is taken off the list it receives, so the fling is not handed to
            // it again.
            rest.removeAll(outer);
            outer->m_handOff = rest;
            outer->coast(axis, velocity, std::nullopt);
            return false;
        }
    }
    if (!m_bounces) {
        place(edge);
        coast = {};
        return false;
    }
    // The next step finds the offset past the end and lets the spring bring it back with the speed
    // that is left.
    place(next);
    return true;
}

void ScrollView::stopMotion()
{
    // Changes the count even when nothing was moving. A drag under way is not ended.
    ++m_moves;
    m_animation.dropCallbacks();
    m_animating = false;
    m_move.reset();
    m_coastTimer.stop();
    m_coasts[0] = m_coasts[1] = {};
}

void ScrollView::endScrolling()
{
    // The wait lets scrolling that resumes within half a second keep the indicators, as
    // showIndicators() stops this timer.
    m_indicatorFade.startOnce(0.5, {this, [this] {
                                        for (View *indicator : m_indicators)
                                            animate(0.25, [indicator] { indicator->setAlpha(0); });
                                    }});
    didEndScrolling.notify();
}

void ScrollView::moveTo(QPointF offset)
{
    // Listeners are told only of real changes, so callers that need work done at an unchanged
    // offset do it themselves.
    if (offset == m_offset)
        return;
    m_offset = offset;
    m_content->setOrigin(-offset);
    // Animated moves and jumps do not bring the indicators up.
    if (m_dragging || m_coastTimer.isActive())
        showIndicators();
    placeIndicators();
    // Told last, so that listeners find the content and the indicators in place.
    didScroll.notify();
}

// Zoom

void ScrollView::zoomBy(double factor, QPointF anchor)
{
    stopMotion();
    applyZoom(m_zoomScale * factor, anchor);
    endScrolling();
}

void ScrollView::applyZoom(double scale, QPointF anchor)
{
    if (!m_zoomView)
        return;
    scale = std::clamp(scale, m_minimumScale, m_maximumScale);
    const double ratio = scale / m_zoomScale;
    if (ratio == 1)
        return;
    m_zoomScale = scale;
    // Worked out from the frame at scale 1, not from the current one, so rounding does not add up
    // over many small zooms.
    m_zoomView->setFrame({m_zoomBase.topLeft() * scale, m_zoomBase.size() * scale});
    // Set directly, as setContentSize() could shift the offset before the anchor is reckoned with.
    m_contentSize = m_zoomContentBase * scale;
    m_content->setSize(m_contentSize);
    // Keeps the content under the anchor in place: at offset 100 with the anchor at 50, doubling
    // gives 150 * 2 - 50 = 250, and the point that was at 150 is now at 300, still 50 into the
    // view.
    const QPointF wanted = (m_offset + anchor) * ratio - anchor;
    const QPointF low = minContentOffset();
    const QPointF high = maxContentOffset();
    moveTo({std::clamp(wanted.x(), low.x(), high.x()), std::clamp(wanted.y(), low.y(), high.y())});
    didChangeContentSize.notify();
    didZoom.notify();
}

// Indicators

void ScrollView::showIndicators()
{
    if (!m_showsIndicator)
        return;
    m_indicatorFade.stop();
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        View *indicator = m_indicators[indexOf(axis)];
        // Tests the range itself and not scrollsAlong(), so short content that merely bounces
        // shows no indicator.
        const bool wanted =
            along(maxContentOffset(), axis) - along(minContentOffset(), axis) > tolerance && m_scrollEnabled;
        if (wanted && indicator->alpha() < 1) {
            indicator->raise();
            indicator->setAlpha(1);
        }
    }
}

void ScrollView::placeIndicators()
{
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // The track leaves a margin at both ends and, at the far one, room for the other axis's
        // indicator.
        const double length = along(size(), axis) - 2 * indicatorMargin - indicatorWidth;
        const double low = along(minContentOffset(), axis);
        const double range = along(maxContentOffset(), axis) - low;
        const double whole = range + along(size(), axis);
        // Skips an axis with nothing to scroll, which also avoids dividing by a zero range; the
        // indicator keeps its old frame.
        if (length <= 0 || range <= tolerance)
            continue;
        // Shorter while the content is pulled past an end.
        const double shown =
            std::max(shortestIndicator, length * along(size(), axis) / whole - std::abs(overscroll(axis)));
        // A view 500 high over content of 1000 has a track of 493.5 and an indicator of about 247;
        // at offset 250 the progress is 0.5 and it starts at about 125. The clamp holds it at the
        // track's end during overscroll.
        const double progress = std::clamp((along(m_offset, axis) - low) / range, 0.0, 1.0);
        const double start = indicatorMargin + (length - shown) * progress;
        m_indicators[indexOf(axis)]->setFrame(
            axis == Axis::Vertical
                ? Rect(width() - indicatorWidth - indicatorMargin, start, indicatorWidth, shown)
                : Rect(start, height() - indicatorWidth - indicatorMargin, shown, indicatorWidth));
    }
}

} // namespace ui
