// "群组": the user's classes and groups, and recommended groups to change through. Groups that the user
// creates, joins or leaves elsewhere come and go here without a request.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/GroupOpening.h"
#include "navigation/Routes.h"

class GroupListTableView;

class ClassRecController : public BaseController
{
public:
    explicit ClassRecController(const route::Groups &route = {});

    GroupListTableView *tableView() const { return m_table; }

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    void loadIndex();
    void loadRecommended();
    void showFooter();
    void retry();
    void openGroup(const QString &id, const QString &event, GroupOpening opening = {});
    void appendGroup(const Value &group);
    void removeGroup(const QString &id);

    GroupListTableView *m_table = nullptr;
    bool m_indexFailed = false;
    bool m_recommendedCame = false;
    bool m_retrying = false;
    bool m_opening = false; // A group's details are on their way: further taps wait.
};
