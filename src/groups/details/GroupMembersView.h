// A strip of a group's first members, each a round picture over a name, in rows of four or five.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class GroupMembersView : public ui::View
{
public:
    // The strip keeps 93 points a row; a member's item is 83 high, and the rows follow each other
    // without a gap.
    static constexpr double rowHeight = 93;
    static constexpr double itemHeight = 40 + 43;

    // Five columns on a screen wider than 375 points, else four.
    static int columnsFor(double screenWidth) { return screenWidth > 375 ? 5 : 4; }
    // One row for as many members as columns, else two.
    static double heightFor(int members, int columns)
    {
        return members <= columns ? rowHeight : 2 * rowHeight;
    }

    explicit GroupMembersView(int columns);

    // Draws the first two rows' worth of them.
    void setDataSource(const List &members);
    int shownCount() const { return m_shown; }

    Callback<const QString &> onSelectMember;

private:
    int m_columns;
    int m_shown = 0;
};
