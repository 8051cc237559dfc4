// One row of a channel block: a strip of items that scrolls sideways, sized by the row's type.
#pragma once

#include "foundation/records/RowModel.h"
#include "platform/ui/View.h"

namespace ui {
class GridView;
}

class ChannelCollectionView : public ui::View
{
public:
    ChannelCollectionView();

    const RowModel &model() const { return m_row; }
    void setModel(const RowModel &row);
    // Told of the tapped item; the block that holds the row sets it.
    void setAction(Callback<const ColModel &> action) { m_action = std::move(action); }

    ui::GridView *grid() const { return m_grid; }
    // The analytics event of a tap on an item of this row type, or empty for none.
    static QString itemEvent(const QString &rowType);

    // What a tap on the item at `index` does: the row's event, then the block's action.
    void selectItem(int index);

protected:
    void layoutSubviews() override;

private:
    RowModel m_row;
    ui::GridView *m_grid;
    Callback<const ColModel &> m_action;
};
