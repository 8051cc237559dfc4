// One task of a class with the answers that its members gave, and the answer actions.
#pragma once

#include "classtasks/pages/TaskAnswersPage.h"
#include "navigation/Routes.h"

class TaskListController : public TaskAnswersPage
{
public:
    explicit TaskListController(const route::TaskList &route);

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;
    Dict answersParameters() const override;

private:
    route::TaskList m_route;
};
