// The ranking table: a group's members by their points, the viewer's own row first, or the group's
// standing (points, place, the share of groups it leads) over the list of groups.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TableView.h"

// The lead share as a fraction of the whole, from a text such as "45%"; none without a number.
std::optional<double> leadShare(const QString &rate);

class GroupScoreTableView : public ui::TableView
{
public:
    enum RankType { Members = 0, Groups = 1 };

    GroupScoreTableView();

    RankType ranktype = Groups;
    bool isClass = false;
    QString is_join;
    List groupUsers;
    Value mineInfo;
    QString groupName;
    QStringList scoreArr; // Points, place and lead share of the group.

    bool showsOwnRow() const { return ranktype == Members && Value(is_join).flag(); }
    Callback<const QString &> onSelectUser; // Empty for the viewer's own row.

private:
    int sectionCount() const;
    ui::View *summaryRow();
    ui::View *memberRow(const Value &member);
    ui::View *groupRow(const Value &group);

    ui::View *m_summary = nullptr;
    bool m_summaryBuilt = false;
};
