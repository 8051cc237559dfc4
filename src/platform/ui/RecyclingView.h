// What the table and the grid share: cells that are reused as they leave the view.
#pragma once

#include "platform/ui/ScrollView.h"

#include <map>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ui {

struct IndexPath {
    int section = 0;
    int row = 0;

    auto operator<=>(const IndexPath &) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};

// Any view can be a cell.
class RecyclingView : public ScrollView
{
public:
    // A T that is not in use, or a new one made from `args`, which has the size of its row already.
    // Only for the source's cell, header and footer functions.
    template <class T, class... Args>
    T *dequeue(Args &&...args)
    {
        if (View *spare = takeSpare(typeid(T)))
            return static_cast<T *>(spare);
        return static_cast<T *>(keepNew(typeid(T), std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // Null when the row is out of view.
    View *cellAt(IndexPath at) const;
    QList<View *> visibleCells() const;
    // The row of a cell in view or of one of its subviews.
    std::optional<IndexPath> indexPathOf(const View *view) const;

protected:
    RecyclingView();
    ~RecyclingView() override;

    // What a place in the list holds: a cell, or a section's header or footer.
    enum class Kind { Cell, Header, Footer };
    struct Slot {
        Kind kind = Kind::Cell;
        IndexPath at;

        auto operator<=>(const Slot &) const = default; // NOLINT(modernize-use-nullptr): a false alarm
    };

    // Puts the views of all other kept away first, so that those coming into view can take them.
    void keepOnly(const std::vector<Slot> &kept);
    // The slot's view, placed at `frame`; it is asked for with `make` only when the slot comes into view.
    // `shown` is told of a view that has just come into view.
    View *show(const Slot &slot, const Rect &frame, const std::function<View *()> &make,
               const std::function<void(View *)> &shown = {});
    // Gives up one slot's view, or every one, so that it is asked for again.
    void recycle(const Slot &slot);
    void recycleAll();
    View *viewAt(const Slot &slot) const;
    // Whether a view was added on top of the others since the last call.
    bool takeStackChanged() { return std::exchange(m_stackChanged, false); }

    // Puts a view across the list's start or end (`end` is one of the two below) in place of the one there,
    // and lays the list out again, as it does whenever either changes its size.
    View *replaceEnd(QPointer<View> &end, std::unique_ptr<View> view);
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void relayout() = 0;

    QPointer<View> m_headerView;
    QPointer<View> m_footerView;

private:
    View *takeSpare(std::type_index type);
    View *keepNew(std::type_index type, std::unique_ptr<View> view);
    void putAway(View *view);

    std::map<Slot, QPointer<View>> m_shown;
    std::unordered_map<std::type_index, QList<View *>> m_spares;
    std::unordered_map<const View *, std::type_index> m_made; // Views that dequeue() made, by type.
    QList<View *> m_taken; // Taken by dequeue() during the current request.
    Rect m_pendingFrame;   // Of the slot being asked for.
    bool m_stackChanged = false;
};

} // namespace ui
