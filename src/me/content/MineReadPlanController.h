// 我的计划: the plans the reader has joined, ongoing and ended, and beside them the recommended ones.
#pragma once

#include "foundation/records/PlanListModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

class SwitchControl;

namespace ui {
class Label;
class TableView;
} // namespace ui

class MineReadPlanController : public BaseController
{
public:
    explicit MineReadPlanController(const route::MineReadPlan &route = {});

    // "join" or "recommend".
    const QString &type() const { return m_type; }
    // The joined plans: "进行中" and, when the reply has it, "已结束".
    const QList<QList<PlanListModel>> &joined() const { return m_joined; }
    const QList<PlanListModel> &recommended() const { return m_recommended; }
    const Pager &pager() const { return m_pager; }
    ui::TableView *myTableView() const { return m_type == "join" ? m_joinTable : m_recommendTable; }
    bool showsEmptyView() const;

    void openPlan(const PlanListModel &plan);

protected:
    void viewDidLoad() override;

private:
    // 0 the joined plans, 1 the recommended ones.
    void switchHandler(int index);
    void fetchPlanList();
    void fetchRecommendPlan();
    void createNullViewWithSelectIndex(int index);
    void hideNullView();
    ui::View *joinedHeader(int section);

    QString m_type = "join";
    QList<QList<PlanListModel>> m_joined;
    QList<PlanListModel> m_recommended;
    bool m_hasRecommended = false; // Asked for at least once.
    bool m_loadingJoined = false;
    bool m_joinedFailed = false; // Until an answer comes.
    Pager m_pager;
    ui::TableView *m_joinTable = nullptr;
    ui::TableView *m_recommendTable = nullptr;
    ui::View *m_nullView = nullptr;
    SwitchControl *m_switchControl = nullptr;
};
