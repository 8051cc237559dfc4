/*
 * Lays out equal cells in lines and keeps views just for the lines in sight. A new source or
 * layout goes through reloadData(), which counts the items anew. From there, and from an inset
 * change or a layout pass, relayout() sets the content size and places header and footer, then
 * ends in layoutItems(). Scrolling calls layoutItems() directly. The geometry is worked out afresh
 * by lines() and itemInset() instead of being stored, so all of these agree on where an item lies.
 */
#include "platform/ui/GridView.h"

#include <QEvent>

#include <cmath>

namespace ui {

namespace {

constexpr char gridTap[] = "tavroGridTap";

} // namespace

GridView::GridView(const GridLayout &layout) : m_layout(layout)
{
    if (layout.scrolls == Axis::Vertical)
        setAlwaysBounceVertical(true);
    // Scrolling changes which lines are in sight but neither the content size nor the ends, so it
    // skips relayout().
    didScroll.add({this, &GridView::layoutItems});
}

void GridView::setSource(GridSource source)
{
    m_source = std::move(source);
    reloadData();
}

void GridView::setLayout(const GridLayout &layout)
{
    m_layout = layout;
    reloadData();
}

void GridView::setInset(const QMarginsF &inset)
{
    m_layout.inset = inset;
    // The items stay the same, so their cells are moved and not recycled.
    relayout();
}

double GridView::endHeight(const QPointer<View> &end) const
{
    // A missing end, or any end of a horizontal grid, takes no room.
    return end && m_layout.scrolls == Axis::Vertical ? std::max(0.0, end->height()) : 0;
}

QMarginsF GridView::itemInset() const
{
    QMarginsF inset = m_layout.inset;
    inset.setTop(inset.top() + endHeight(m_headerView));
    return inset;
}

void GridView::reloadData()
{
    recycleAll();
    // Without a living owner or an `items` function the grid is empty, and a negative count is
    // taken as zero.
    m_count = m_source.owner && m_source.items ? std::max(0, m_source.items()) : 0;
    relayout();
}

// Along a line runs the axis that does not scroll. Items fill each line from its start, and the room that
// the whole ones leave is spread between them.
GridView::Lines GridView::lines() const
{
    const bool vertical = m_layout.scrolls != Axis::Horizontal;
    const QMarginsF inset = itemInset();
    const double room =
        vertical ? width() - inset.left() - inset.right() : height() - inset.top() - inset.bottom();
    const double item = vertical ? m_layout.itemSize.width() : m_layout.itemSize.height();
    const double across = vertical ? m_layout.itemSize.height() : m_layout.itemSize.width();
    const double spacing = std::max(0.0, m_layout.itemSpacing);
    Lines lines;
    // With n items there are n - 1 gaps, hence the spacing added to the room. The tiny addend
    // keeps an exact fit from being rounded down to one item fewer. At least one item goes in a
    // line, even if it is wider than the room.
    if (item > 0)
        lines.perLine = std::max(1, int(std::floor((room + spacing) / (item + spacing) + 1e-9)));
    const double spare = room - lines.perLine * item;
    // With room 320, items of 100 and spacing 8, three fit and 20 is spare: the step is 100 +
    // max(8, 20 / 2) = 110, so the last item ends at 320.
    lines.itemStep = item + (lines.perLine > 1 ? std::max(spacing, spare / (lines.perLine - 1)) : 0);
    lines.lineStep = across + std::max(0.0, m_layout.lineSpacing);
    return lines;
}

Rect GridView::rectForItem(int index) const
{
    // An index outside the current count gives an empty rectangle.
    if (index < 0 || index >= m_count)
        return {};
    const Lines grid = lines();
    const double along = grid.itemStep * (index % grid.perLine);
    const int line = index / grid.perLine;
    const double across = grid.lineStep * line;
    const QMarginsF inset = itemInset();
    if (m_layout.scrolls == Axis::Horizontal)
        return {QPointF(inset.left() + across, inset.top() + along), m_layout.itemSize};
    return {QPointF(inset.left() + along, inset.top() + across), m_layout.itemSize};
}

void GridView::layoutSubviews()
{
    RecyclingView::layoutSubviews();
    // A new width or height can change how many items fit in a line, so the whole geometry is
    // redone.
    relayout();
}

void GridView::relayout()
{
    const Lines grid = lines();
    // Rounded up, so that a partly filled last line counts: 7 items at 3 a line make 3 lines.
    const int count = (m_count + grid.perLine - 1) / grid.perLine;
    const QMarginsF inset = itemInset();
    const bool horizontal = m_layout.scrolls == Axis::Horizontal;
    const double across = horizontal ? m_layout.itemSize.width() : m_layout.itemSize.height();
    const double length = count > 0 ? count * grid.lineStep - grid.lineStep + across : 0;
    const QSizeF size =
        horizontal ? QSizeF(inset.left() + length + inset.right(), height())
                   : QSizeF(width(), inset.top() + length + inset.bottom() + endHeight(m_footerView));
    if (contentSize() != size)
        setContentSize(size);
    // An unchanged frame is not set again: changes to an end's frame are followed, and a needless
    // one could start another layout.
    if (m_headerView && m_headerView->frame() != Rect{0, 0, width(), m_headerView->height()})
        m_headerView->setFrame({0, 0, width(), m_headerView->height()});
    if (m_footerView) {
        const Rect place{0, size.height() - m_footerView->height(), width(), m_footerView->height()};
        if (m_footerView->frame() != place)
            m_footerView->setFrame(place);
    }
    layoutItems();
}

void GridView::layoutItems()
{
    const bool horizontal = m_layout.scrolls == Axis::Horizontal;
    const Lines grid = lines();
    // Offsets are turned into distances from the first line's start. The header adds to the top
    // inset alone, so the horizontal case can do without it.
    const double start =
        horizontal ? contentOffset().x() - m_layout.inset.left() : contentOffset().y() - itemInset().top();
    const double end = start + (horizontal ? width() : height());
    const double across = horizontal ? m_layout.itemSize.width() : m_layout.itemSize.height();
    std::vector<Slot> kept;
    // Guards the division below, whose infinite result could not be converted to an int.
    if (grid.lineStep > 0) {
        const int first = std::max(0, int(std::floor((start - across) / grid.lineStep)) + 1);
        for (int line = first; line * grid.lineStep < end && line * grid.perLine < m_count; ++line)
            for (int index = line * grid.perLine; index < std::min(m_count, (line + 1) * grid.perLine);
                 ++index)
                kept.push_back({Kind::Cell, {0, index}});
    }
    keepOnly(kept);
    for (const Slot &slot : kept) {
        // Making a cell runs the source's code, which may end the owner, so this is asked again
        // before each one.
        if (!m_source.owner)
            break;
        const int index = slot.at.row;
        show(
            slot, rectForItem(index), [&] { return m_source.cell ? m_source.cell(index) : nullptr; },
            [&](View *cell) { prepareCell(cell); });
    }
}

void GridView::prepareCell(View *cell)
{
    // A cell that brought its own tap keeps it. The property marks taps set here, so that a reused
    // cell is not mistaken for one with its own.
    if (!m_source.select || (cell->gestures() && cell->gestures()->tap && !cell->property(gridTap).toBool()))
        return;
    cell->setProperty(gridTap, true);
    cell->onTap({this, [this, cell] {
                     // The index is looked up when the tap comes, since the cell may have been
                     // reused for another item by then.
                     if (const auto at = indexPathOf(cell); at && m_source.owner && m_source.select)
                         m_source.select(at->row);
                 }});
}

} // namespace ui
