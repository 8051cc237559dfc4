// A row of the ranking: the place, the reader's avatar and name, and the experience; the reader's own
// row carries "第…名" beside the name.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class FruitsCell : public ui::View
{
public:
    FruitsCell();

    FruitsCell *setResourceDic(const Value &row);

    ui::Label *rankLabel() const { return m_rank; }
    ui::Label *nameLabel() const { return m_name; }
    ui::Label *timeLabel() const { return m_value; }
    ui::Label *ownRankLabel() const { return m_ownRank; }

    // The widths of the name and the own rank in a row whose name and rank need `name` and `rank`.
    static std::pair<double, double> nameAndRankWidths(double name, double rank,
                                                       double screenWidth = ui::screenWidth);

private:
    ui::Label *m_rank;
    ui::ImageView *m_avatar;
    ui::Label *m_name;
    ui::Label *m_value;
    ui::Label *m_ownRank;
};
