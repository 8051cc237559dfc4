/*
 * Rebuilds the strip from a member list: the old items go, at most two rows are laid out from the
 * view's present width, and a tap hands the member's user_id to onSelectMember.
 */
#include "groups/details/GroupMembersView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

// At least one column, since setDataSource divides by the number.
GroupMembersView::GroupMembersView(int columns) : ui::View(theme::white), m_columns(std::max(columns, 1)) {}

void GroupMembersView::setDataSource(const List &members)
{
    removeAllSubviews();
    m_shown = int(std::min<qsizetype>(members.size(), 2 * m_columns));
    const double cell = width() / m_columns;
    for (int i = 0; i < m_shown; ++i) {
        // With 4 columns, index 5 falls in column 1 of row 1, so x is one cell and y is 83.
        const double x = (i % m_columns) * cell;
        const int row = i / m_columns;
        const double y = row * itemHeight;
        auto *item = add<ui::View>({x, y, cell, itemHeight});
        auto *avatar = item->add<ui::ImageView>({(cell - 50) / 2, 10, 50, 50});
        avatar->setCornerRadius(25, true);
        avatar->setImageUrl(members[i]["avatar"].text(), "common_morentouxiang");
        item->add<ui::Label>({0, 60, cell, 23}, members[i]["name"].text(), ui::font(12), theme::greyText,
                             Qt::AlignCenter);
        // A member without an id is drawn but takes no tap.
        const QString id = members[i]["user_id"].text();
        if (!id.isEmpty())
            item->onTap({this, [this, id](QPointF) { onSelectMember(id); }});
    }
}
