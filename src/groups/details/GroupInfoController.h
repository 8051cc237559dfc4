// "群组详情": a reading group's cover, name and first members; all members and the notice; for the
// owner the cover, the join check and the join review; for another member the way out.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/ui/RecyclingView.h"

class GroupMembersView;

namespace ui {
class Button;
class ImageView;
class Switch;
class TableView;
} // namespace ui

class GroupInfoController : public BaseController
{
public:
    explicit GroupInfoController(const route::GroupInfo &route);

    ui::TableView *tableView() const { return m_table; }
    ui::Switch *switchBtn() const { return m_switch; }
    ui::ImageView *logoView() const { return m_logo; }
    ui::Button *leaveButton() const { return m_leave; }
    const List &userList() const { return m_userList; }
    GroupMembersView *membersView() const { return m_members; }
    int sectionCount() const;
    bool isClass() const { return m_route.groupType != 0; }

    void checkSwitchAction(bool on);
    void uploadLogo(const QImage &picture);
    void logoutGroup();

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    void loadData();
    void initTableView();
    void initTableHeadView();
    void initTableFootView();
    void choseLogoAction();
    void selectRow(ui::IndexPath at);
    QString rowTitle(ui::IndexPath at) const;

    route::GroupInfo m_route;
    std::shared_ptr<GroupModel> m_model;
    List m_userList;
    Value m_adminUser;
    ui::TableView *m_table = nullptr;
    ui::Switch *m_switch = nullptr;
    ui::ImageView *m_logo = nullptr;
    ui::Button *m_leave = nullptr;
    GroupMembersView *m_members = nullptr;
    QList<ui::View *> m_rows;
    bool m_leaving = false;
};
