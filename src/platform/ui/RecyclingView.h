// What the table and the grid share: cells that are reused as they leave the view.
#pragma once

#include "platform/ui/ScrollView.h"

#include <typeindex>

namespace ui {

struct IndexPath {
    int section = 0;
    int row = 0;

    auto operator<=>(const IndexPath &) const = default;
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

private:
    View *takeSpare(std::type_index type);
    View *keepNew(std::type_index type, std::unique_ptr<View> view);
};

} // namespace ui
