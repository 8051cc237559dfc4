// The list of co-reading plans that the user can join, with its empty state.
#pragma once

#include "foundation/records/PlanListModel.h"
#include "platform/ui/TableView.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class PlanlistTableView : public ui::TableView
{
public:
    static constexpr double rowHeight = 113;

    PlanlistTableView();

    const QList<PlanListModel> &dataArray() const { return m_plans; }
    QList<PlanListModel> &plans() { return m_plans; }
    void setDataArray(const QList<PlanListModel> &plans);
    // Shows or hides the picture and text of a list without plans.
    void setEmptyStateShown(bool shown);

    ui::ImageView *nullImgView() const { return m_nullImage; }
    ui::Label *nullLab() const { return m_nullText; }

    Callback<const PlanListModel &> selectBlock;

private:
    void setupNullView();

    QList<PlanListModel> m_plans;
    ui::ImageView *m_nullImage = nullptr;
    ui::Label *m_nullText = nullptr;
};
