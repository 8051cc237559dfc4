// "加入群组": new groups that the server recommends, and a button that opens the group search. A group
// opens by its state.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class GroupSearchController : public BaseController
{
public:
    explicit GroupSearchController(const route::JoinGroup &route = {});

    const QList<GroupModel> &dataSource() const { return m_dataSource; }
    ui::TableView *tableView() const { return m_tableView; }
    bool hasLoaded() const { return m_loaded; }

    void searchAction();
    void selectRow(int row);

protected:
    void viewDidLoad() override;

private:
    void loadData();

    QList<GroupModel> m_dataSource;
    ui::TableView *m_tableView = nullptr;
    bool m_loaded = false;
};
