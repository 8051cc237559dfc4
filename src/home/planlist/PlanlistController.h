// The co-reading plans that the user can join, page by page; a plan opens its introduction.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "home/planlist/PlanlistTableView.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class PlanlistController : public BaseController
{
public:
    explicit PlanlistController(const route::PlanList &route = {});

    PlanlistTableView *tableView() const { return m_table; }
    const Pager &pager() const { return m_pager; }

    void openPlan(const PlanListModel &plan);

protected:
    void viewDidLoad() override;

private:
    void fetchPlanList();
    void showPlans(const Value &reply);

    Pager m_pager;
    PlanlistTableView *m_table = nullptr;
};
