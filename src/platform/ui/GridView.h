// Recycled cells of one size, in lines that run across the direction of scrolling.
#pragma once

#include "platform/ui/RecyclingView.h"

namespace ui {

struct GridLayout {
    QSizeF itemSize;
    double lineSpacing = 0;
    double itemSpacing = 0; // At least; a line's spare room is shared out between its items.
    QMarginsF inset;
    Axis scrolls = Axis::Vertical;
};

// As TableSource, with one section.
struct GridSource {
    Owner::Ref owner;
    std::function<int()> items;
    std::function<View *(int index)> cell;
    std::function<void(int index)> select;
};

class GridView : public RecyclingView
{
public:
    explicit GridView(const GridLayout &layout);

    void setSource(GridSource source);
    // A reused grid takes another layout; its cells are asked for again.
    void setLayout(const GridLayout &layout);
    // Room around the items, as for a header above them.
    void setInset(const QMarginsF &inset);
    // Views across the whole width above and below the items of a vertical grid, as high as their
    // frames, whose changes are followed. The inset lies between them and the items.
    template <class T>
    T *setGridHeaderView(std::unique_ptr<T> view)
    {
        return static_cast<T *>(replaceEnd(m_headerView, std::move(view)));
    }
    template <class T>
    T *setGridFooterView(std::unique_ptr<T> view)
    {
        return static_cast<T *>(replaceEnd(m_footerView, std::move(view)));
    }
    void removeGridHeaderView() { replaceEnd(m_headerView, nullptr); }
    void removeGridFooterView() { replaceEnd(m_footerView, nullptr); }
    View *gridHeaderView() const { return m_headerView; }
    View *gridFooterView() const { return m_footerView; }
    void reloadData();
    Rect rectForItem(int index) const;

protected:
    void layoutSubviews() override;

private:
    struct Lines {
        int perLine = 1;
        double itemStep = 0; // From one item's start to the next one's in a line.
        double lineStep = 0;
    };

    double endHeight(const QPointer<View> &end) const;
    // The inset with the header's height above it.
    QMarginsF itemInset() const;
    Lines lines() const;
    void relayout() override;
    void layoutItems();
    void prepareCell(View *cell);

    GridLayout m_layout;
    GridSource m_source;
    int m_count = 0;
};

} // namespace ui
