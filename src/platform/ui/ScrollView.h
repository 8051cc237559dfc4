// A window on larger content that follows drags and the wheel, with inertia, overscroll, paging and zoom.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Listeners.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <optional>

namespace ui {

// What scrolls is added to content(); what is added to the scroll view itself stands still.
// It scrolls along each axis on which the content is larger than itself.
class ScrollView : public View
{
public:
    ScrollView();
    ~ScrollView() override;

    View *content() const;
    QSizeF contentSize() const;
    void setContentSize(QSizeF size);
    // Room before and after the content, such as a refresh control's; at rest at the top the offset is -top.
    QMarginsF contentInset() const;
    void setContentInset(const QMarginsF &inset);

    // Beyond its limits while the content is pulled past an end.
    QPointF contentOffset() const;
    QPointF maxContentOffset() const;
    void setContentOffset(QPointF offset, bool animated = false);
    // Animated over so many seconds.
    void setContentOffset(QPointF offset, double seconds);
    void scrollRectToVisible(const Rect &rect, bool animated = false);

    void setScrollEnabled(bool enabled);
    void setBounces(bool bounces);
    // Lets short content be pulled too, as lists are.
    void setAlwaysBounceVertical(bool bounces);
    void setShowsScrollIndicator(bool shows);
    // Comes to rest at multiples of its own size.
    void setPagingEnabled(bool paging);

    // Nested scrolling. A drag or fling goes to the innermost scroller that can move that way and is handed
    // outward at its end. A page with a header above inner lists instead takes an upward drag first, until
    // its own end; a downward one comes back to it once the inner list is at its top.
    void setScrollsBeforeInnerLists(bool first);

    // Ctrl + wheel scales `view`, a subview of content(), and the content size with it.
    void setZoomView(View *view, double minimumScale, double maximumScale);
    double zoomScale() const;
    void setZoomScale(double scale, bool animated = false);

    bool isDragging() const;
    bool isDecelerating() const;

    // A run of wheel steps counts as a drag.
    Listeners<> didScroll;
    Listeners<> willBeginDragging;
    Listeners<> didEndDragging;
    Listeners<> didEndScrolling; // At rest again, after a drag, its inertia or an animated move.
    Listeners<> didChangeContentSize;
    Listeners<> didZoom;

protected:
    void layoutSubviews() override;

private:
    friend class DragArbiter;

    // Each axis of the motion after a drag: inertia within the limits, a spring beyond them or to a page.
    struct Coast {
        bool active = false;
        double velocity = 0; // Of the offset, points a second.
        std::optional<double> target;
    };

    // What the arbiter drives. Distances are those of the pointer, which moves the offset the other way.
    bool scrollsAlong(Axis axis) const;
    bool bouncesAlong(Axis axis) const;
    bool canMove(Axis axis, double pointerDistance) const;
    double overscroll(Axis axis) const; // Negative before the start.
    void beginDragging();
    // Moves by as much of the distance as it can, and beyond its end only if it may; returns what it used.
    double dragAlong(Axis axis, double pointerDistance, bool mayOverscroll);
    // `velocity` is that of the pointer; `handOff` lists the scrollers that take a fling on at this one's
    // end.
    void endDragging(QPointF velocity, const QList<QPointer<ScrollView>> &handOff);
    bool isPaging() const { return m_paging; }
    bool scrollsBeforeInnerLists() const { return m_scrollsFirst; }
    bool zooms() const { return m_zoomView != nullptr; }
    void zoomBy(double factor, QPointF anchor);

    QPointF minContentOffset() const;
    void moveTo(QPointF offset);
    void stopMotion();
    void coast(Axis axis, double velocity, std::optional<double> target);
    void coastStep();
    bool coastAxis(Axis axis, double seconds);
    void settle(QPointF velocity);
    double pageTarget(Axis axis, double velocity) const;
    void endScrolling();
    void applyZoom(double scale, QPointF anchor);
    void showIndicators();
    void placeIndicators();

    View *m_content;
    QSizeF m_contentSize;
    QMarginsF m_inset;
    QPointF m_offset;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_showsIndicator = true;
    bool m_paging = false;
    bool m_scrollsFirst = false;
    bool m_dragging = false;
    bool m_animating = false;
    // An animated move of the offset: from where, to where, and the progress when it set out from there.
    struct AnimatedMove {
        QPointF from;
        QPointF to;
        double base = 0;
        double progress = 0;
    };
    std::optional<AnimatedMove> m_move;
    unsigned m_moves = 0; // Counts the motions begun, so that a listener's own move is seen.
    QPointF m_dragStart;
    Coast m_coasts[2];
    QList<QPointer<ScrollView>> m_handOff;
    double m_lastStep = 0;
    Timer m_coastTimer;
    Owner m_animation;
    View *m_indicators[2];
    Timer m_indicatorFade;
    QPointer<View> m_zoomView;
    Rect m_zoomBase;
    QSizeF m_zoomContentBase;
    double m_minimumScale = 1;
    double m_maximumScale = 1;
    double m_zoomScale = 1;
};

} // namespace ui
