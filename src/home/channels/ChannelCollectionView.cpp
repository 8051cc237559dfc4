/*
 * Shows a row's items in a horizontal grid of reusable cells. setModel keeps the row and gives the
 * grid a layout computed from it, while the grid's callbacks read the kept row for the count and
 * the cells. A tap goes through selectItem, which reports the event and then calls the action.
 */
#include "home/channels/ChannelCollectionView.h"

#include "home/channels/ChannelCell.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/GridView.h"

namespace {

ui::GridLayout layoutFor(const RowModel &row)
{
    ui::GridLayout layout;
    layout.scrolls = ui::Axis::Horizontal;
    // Items are as tall as the row, not just the item, which leaves the cell room for its caption
    // or separator.
    layout.itemSize = {row.itemSize().width(), row.rowHeight()};
    // Topic rows keep the strip's plain gap of 10 points.
    layout.lineSpacing = row.row_type == "c-1-topic" ? 10 : row.spacing();
    layout.inset = {row.margin(), 0, row.margin(), 0};
    return layout;
}

} // namespace

ChannelCollectionView::ChannelCollectionView() : m_grid(add<ui::GridView>({}, ui::GridLayout{}))
{
    setBackgroundColor(theme::white);
    m_grid->setBackgroundColor(theme::white);
    m_grid->setShowsScrollIndicator(false);
    // Set once: the callbacks read m_row when called, so a new row needs no new source.
    m_grid->setSource({.owner = this,
                       .items = [this] { return int(m_row.cols.size()); },
                       .cell =
                           [this](int index) {
                               auto *cell = m_grid->dequeue<ChannelCell>();
                               cell->setColModel(m_row.cols.value(index));
                               cell->setRowModel(m_row);
                               return cell;
                           },
                       .select = [this](int index) { selectItem(index); }});
}

QString ChannelCollectionView::itemEvent(const QString &rowType)
{
    if (rowType == "c-1-topic")
        return "channel_c_1_topic";
    if (rowType == "c-4")
        return "channel_c_4";
    if (rowType == "c-1-book")
        return "channel_c_1_book";
    return {};
}

void ChannelCollectionView::setModel(const RowModel &row)
{
    m_row = row;
    m_grid->setFrame(bounds());
    // A view reused for another row starts at its first item again.
    m_grid->setContentOffset({0, 0});
    m_grid->setLayout(layoutFor(row));
}

void ChannelCollectionView::selectItem(int index)
{
    if (index < 0 || index >= m_row.cols.size())
        return;
    // Positions are reported from one, so index 0 is sent as "1". Types without an event still
    // reach the action below.
    if (const QString event = itemEvent(m_row.row_type); !event.isEmpty())
        Analytics::event(event, QString::number(index + 1));
    m_action(m_row.cols[index]);
}

void ChannelCollectionView::layoutSubviews()
{
    m_grid->setFrame(bounds());
}
