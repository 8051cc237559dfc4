// "入群审核": who asks to join the owner's group, and why; the owner lets each in.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class InGroupReviewController : public BaseController
{
public:
    explicit InGroupReviewController(const route::InGroupReview &route);

    const List &applicants() const { return m_applicants; }
    ui::TableView *tableView() const { return m_table; }
    void pass(int row);

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    void loadData();

    QString m_groupId;
    List m_applicants;
    ui::TableView *m_table = nullptr;
    QSet<QString> m_passing;
};
