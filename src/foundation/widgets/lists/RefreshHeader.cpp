/*
 * Runs the pull-down header: trackPull() arms it during a drag, and letting go while armed starts
 * the refresh. Refreshing widens the list's top inset by the header's height, so that the header
 * stays in view, and endRefreshing() closes that room step by step. setRoom() makes all these
 * inset changes and keeps the header's share in m_room.
 */
#include "foundation/widgets/lists/RefreshHeader.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double headerHeight = 54;

} // namespace

RefreshHeader::RefreshHeader(ui::ScrollView *list, Callback<> action)
    : RefreshControl(list, std::move(action)), m_arrow(add<ui::ImageView>({}, "refresh_arrow"))
{
    setHeight(headerHeight);
    setArmed(false);
    list->setAlwaysBounceVertical(true);
    list->didScroll.add({this, &RefreshHeader::trackPull});
    list->didEndDragging.add({this, [this] {
                                  if (m_armed)
                                      beginRefreshing();
                              }});
}

void RefreshHeader::beginRefreshing()
{
    if (isRefreshing())
        return;
    // This must come before showStatus(), because setArmed() also sets a status, one that stops
    // the spinner.
    setArmed(false);
    m_arrow->hide();
    showStatus("正在刷新…", true);
    // A closing still running from the last refresh would go on shrinking the room opened next.
    m_closing.dropCallbacks();
    setRoom(headerHeight);
    list()->setContentOffset({list()->contentOffset().x(), -list()->contentInset().top()}, true);
    sendAction();
}

void RefreshHeader::endRefreshing()
{
    if (!isRefreshing())
        return;
    m_arrow->show();
    setArmed(false);
    ui::tween(0.3, {&m_closing, [this](double progress) { setRoom(headerHeight * (1 - progress)); }});
}

void RefreshHeader::detach()
{
    m_closing.dropCallbacks();
    setRoom(0);
    removeFromSuperview();
}

double RefreshHeader::topInContent() const
{
    // Taking its own share out of the inset keeps the place steady: with 20 of other inset it is 0
    // - 20 - 54 = -74 at rest and 54 - 74 - 54 = -74 while refreshing.
    return m_room - list()->contentInset().top() - headerHeight;
}

void RefreshHeader::layoutSubviews()
{
    RefreshControl::layoutSubviews();
    m_arrow->setFrame(iconFrame());
}

void RefreshHeader::trackPull()
{
    if (isRefreshing() || !list()->isDragging())
        return;
    const bool armed = list()->contentOffset().y() < topInContent();
    if (armed != m_armed)
        setArmed(armed);
}

void RefreshHeader::setArmed(bool armed)
{
    showStatus(armed ? "松开立即刷新" : "下拉可以刷新", false);
    if (std::exchange(m_armed, armed) != armed)
        ui::animate(0.2, [&] { m_arrow->setRotation(armed ? 180 : 0); });
}

void RefreshHeader::setRoom(double room)
{
    // Whole points, so that what is given back is exactly what was taken.
    room = std::round(room);
    // Only the difference is added: going from 54 to 27 adds -27, and other shares of the inset
    // stay as they are.
    addRoom(room - std::exchange(m_room, room), 0);
    // A list at rest above its new top follows the room as it closes, rather than staying pulled down.
    ui::ScrollView *scroller = list();
    const double top = -scroller->contentInset().top();
    if (!scroller->isDragging() && scroller->contentOffset().y() < top)
        scroller->setContentOffset({scroller->contentOffset().x(), top});
}
