// A window on larger content that follows drags and the wheel, with inertia, overscroll, paging and zoom.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/ui/View.h"

namespace ui {

// What scrolls is added to content(); what is added to the scroll view itself stands still.
// It scrolls along each axis on which the content is larger than itself.
class ScrollView : public View
{
public:
    ScrollView();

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
};

} // namespace ui
