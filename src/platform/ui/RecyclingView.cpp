/*
 * Views that leave a list are hidden and kept by type, to be filled again for places that come
 * into view. A list calls keepOnly() first, which frees views, and then show() for the places in
 * view; show() calls `make` only for a place without a view, and dequeue() inside `make` hands out
 * a spare or a new one. What was handed out during one request is noted, so that views left unused
 * return to the spares. Places hold their views weakly, so one destroyed elsewhere is simply asked
 * for again.
 */
#include "platform/ui/RecyclingView.h"

#include <QEvent>

namespace ui {

RecyclingView::RecyclingView() = default;

// Without this, views destroyed together with the list would still run the handler from keepNew(),
// which works on the maps.
RecyclingView::~RecyclingView()
{
    // The cells go with the content, before these maps.
    for (auto &[view, type] : m_made)
        disconnect(view, nullptr, this, nullptr);
}

View *RecyclingView::cellAt(IndexPath at) const
{
    return viewAt({Kind::Cell, at});
}

QList<View *> RecyclingView::visibleCells() const
{
    QList<View *> cells;
    for (const auto &[slot, view] : m_shown)
        if (slot.kind == Kind::Cell && view)
            cells.append(view);
    return cells;
}

std::optional<IndexPath> RecyclingView::indexPathOf(const View *view) const
{
    // Climbs from a subview to the view that lies directly in the content, as only those are
    // listed. A header or footer has no row here.
    const QWidget *each = view;
    while (each && each->parentWidget() != content())
        each = each->parentWidget();
    if (!each)
        return std::nullopt;
    for (const auto &[slot, shown] : m_shown)
        if (slot.kind == Kind::Cell && shown == each)
            return slot.at;
    return std::nullopt;
}

View *RecyclingView::viewAt(const Slot &slot) const
{
    const auto found = m_shown.find(slot);
    return found == m_shown.end() ? nullptr : found->second.data();
}

void RecyclingView::keepOnly(const std::vector<Slot> &kept)
{
    for (auto each = m_shown.begin(); each != m_shown.end();) {
        // `kept` must be sorted as Slot compares: by kind, then section, then row, so that all
        // cells come before all headers.
        if (std::binary_search(kept.begin(), kept.end(), each->first)) {
            ++each;
            continue;
        }
        if (each->second)
            putAway(each->second);
        each = m_shown.erase(each);
    }
}

View *RecyclingView::show(const Slot &slot, const Rect &frame, const std::function<View *()> &make,
                          const std::function<void(View *)> &shown)
{
    View *view = viewAt(slot);
    const bool appears = !view;
    if (appears) {
        // takeSpare() and keepNew() read this frame, so the view has its final size while `make`
        // fills it.
        m_pendingFrame = frame;
        m_taken.clear();
        view = make ? make() : nullptr;
        // A spare that was taken but not given back stays a spare.
        for (View *taken : std::exchange(m_taken, {}))
            if (taken != view)
                putAway(taken);
        if (!view)
            return nullptr;
        // Only a view that did not come from dequeue() gets here; it is not in m_made and so will
        // not become a spare.
        if (view->parentWidget() != content()) {
            content()->adopt(view);
            m_stackChanged = true;
        }
    }
    // Leaves an animation alone that is already on its way there.
    if (view->frame() != frame)
        view->setFrame(frame);
    if (appears) {
        view->show();
        if (shown)
            shown(view);
    }
    m_shown[slot] = view;
    return view;
}

void RecyclingView::recycle(const Slot &slot)
{
    if (auto found = m_shown.find(slot); found != m_shown.end()) {
        if (found->second)
            putAway(found->second);
        m_shown.erase(found);
    }
}

void RecyclingView::recycleAll()
{
    for (const auto &[slot, view] : m_shown)
        if (view)
            putAway(view);
    m_shown.clear();
}

void RecyclingView::putAway(View *view)
{
    view->hide();
    if (auto made = m_made.find(view); made != m_made.end()) {
        QList<View *> &spares = m_spares[made->second];
        // A view listed twice could be handed to two places at once.
        if (!spares.contains(view))
            spares.append(view);
    }
}

View *RecyclingView::takeSpare(std::type_index type)
{
    const auto found = m_spares.find(type);
    if (found == m_spares.end() || found->second.isEmpty())
        return nullptr;
    View *spare = found->second.takeLast();
    spare->setFrame(m_pendingFrame);
    m_taken.append(spare);
    return spare;
}

View *RecyclingView::keepNew(std::type_index type, std::unique_ptr<View> view)
{
    view->setFrame(m_pendingFrame);
    view->hide();
    View *made = content()->add(std::move(view));
    m_made.emplace(made, type);
    m_stackChanged = true;
    // Spares are plain pointers, so a destroyed view has to be struck from the lists. m_shown
    // needs no such care, as its pointers clear themselves.
    connect(made, &QObject::destroyed, this, [this, made] {
        if (auto found = m_made.find(made); found != m_made.end()) {
            m_spares[found->second].removeAll(made);
            m_made.erase(found);
        }
        m_taken.removeAll(made);
    });
    m_taken.append(made);
    return made;
}

View *RecyclingView::replaceEnd(QPointer<View> &end, std::unique_ptr<View> view)
{
    if (end) {
        end->removeEventFilter(this);
        end->removeFromSuperview();
    }
    // A null `view` leaves this end empty.
    end = view ? content()->add(std::move(view)) : nullptr;
    if (end)
        end->installEventFilter(this);
    relayout();
    return end;
}

bool RecyclingView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_headerView || watched == m_footerView))
        relayout();
    return ScrollView::eventFilter(watched, event);
}

} // namespace ui
