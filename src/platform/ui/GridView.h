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

    Lines lines() const;
    void relayout();
    void layoutItems();
    void prepareCell(View *cell);

    GridLayout m_layout;
    GridSource m_source;
    int m_count = 0;
};

} // namespace ui
