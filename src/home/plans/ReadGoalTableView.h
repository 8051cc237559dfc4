// The plan page's list of the plan's book packs; a row opens the pack, whose check-in marks the row.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/lists/BaseInternalTableView.h"

using PlanPacks = QList<std::shared_ptr<BookBagModel>>;

class ReadGoalTableView : public BaseInternalTableView
{
public:
    ReadGoalTableView();

    const PlanPacks &bookBagArray() const { return m_packs; }
    // Shared with the page, which stores each page of packs in it.
    PlanPacks &packs() { return m_packs; }
    void setBookBagArray(const PlanPacks &packs);

    // What a tap on the row does.
    void openPack(int row);

private:
    PlanPacks m_packs;
};
