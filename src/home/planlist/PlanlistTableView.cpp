/*
 * Shows the plans as rows of one fixed height and reports a tapped plan through selectBlock.
 * setDataArray() stores a new list and reloads the rows, but leaves the picture and text of the
 * empty state alone: they start hidden and change only through setEmptyStateShown().
 */
#include "home/planlist/PlanlistTableView.h"

#include "home/plans/PlanListCell.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

PlanlistTableView::PlanlistTableView()
{
    setTableFooterView(std::make_unique<ui::View>());
    setSource(
        {.owner = this,
         .rows = [this](int) { return int(m_plans.size()); },
         .height = [](ui::IndexPath) { return rowHeight; },
         .cell = [this](ui::IndexPath at) { return dequeue<PlanListCell>()->setModel(m_plans[at.row]); },
         .select =
             [this](ui::IndexPath at) {
                 if (at.row < m_plans.size())
                     selectBlock(m_plans[at.row]);
             }});
    setupNullView();
}

void PlanlistTableView::setupNullView()
{
    const double W = ui::screenWidth;
    // The picture is centred: on a 375-wide screen its left edge is (375 - 57) / 2 = 159.
    m_nullImage = add<ui::ImageView>({(W - 57) / 2, 140, 57, 68}, "mine_nullJoinPlan");
    m_nullText = add<ui::Label>({0, m_nullImage->bottom() + 15, W, 20}, "您已参加完所有计划", ui::font(14),
                                ui::rgb(0xCCCCCC), Qt::AlignCenter);
    setEmptyStateShown(false);
}

void PlanlistTableView::setDataArray(const QList<PlanListModel> &plans)
{
    m_plans = plans;
    reloadData();
}

void PlanlistTableView::setEmptyStateShown(bool shown)
{
    m_nullImage->setHidden(!shown);
    m_nullText->setHidden(!shown);
}
