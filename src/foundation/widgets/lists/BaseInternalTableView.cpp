#include "foundation/widgets/lists/BaseInternalTableView.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"

BaseInternalTableView::BaseInternalTableView()
{
    didScroll.add({this, &BaseInternalTableView::trackDirection});
    willBeginDragging.add({this, [this] { setShowsScrollIndicator(canScroll()); }});
    observeOwnPage(notice::kScorllToTopNotification, {this, [this] { setShowsScrollIndicator(true); }});
    observeOwnPage(notice::kScrollOutTopNotification, {this, [this] {
                                                           setShowsScrollIndicator(false);
                                                           if (contentOffset().y() > 0)
                                                               setContentOffset({0, 0});
                                                       }});
    observeOwnPage(notice::ShowBottomNotification, {this, [this](const Notification &notification) {
                                                        m_toolBarHidden =
                                                            !notification.userInfo["show"].flag();
                                                    }});
}

bool BaseInternalTableView::canScroll() const
{
    return !page() || page()->isStuck();
}

RecognizeSimultaneousTableView *BaseInternalTableView::page() const
{
    return ancestorOrSelf<RecognizeSimultaneousTableView>();
}

void BaseInternalTableView::observeOwnPage(const QString &name, Callback<const Notification &> observer)
{
    NotificationCenter::observe(name, {this, [this, observer](const Notification &notification) {
                                           if (page() && notification.scope == page())
                                               observer(notification);
                                       }});
}

void BaseInternalTableView::trackDirection()
{
    constexpr double threshold = 50;
    // Springing back from beyond an end is no change of direction.
    const double offset = std::max(0.0, std::min(contentOffset().y(), maxContentOffset().y()));
    if (std::abs(offset - m_directionMark) <= threshold)
        return;
    const bool movedDown = offset > std::exchange(m_directionMark, offset);
    if (std::exchange(m_toolBarHidden, movedDown) != movedDown)
        NotificationCenter::post(notice::HandleToolView, {.scope = page()});
}
