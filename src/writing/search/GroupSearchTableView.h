// The groups or the users that a search found, page by page, as the server sent them; a group opens by
// its state, a user's row the user's page.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TableView.h"

class GroupSearchTableView : public ui::TableView
{
public:
    GroupSearchTableView();

    List &datas() { return m_datas; }
    const List &datas() const { return m_datas; }
    void setDatas(const List &rows) { m_datas = rows; }
    // 1 lists groups, anything else users.
    int cellType() const { return m_cellType; }
    void setCellType(int type) { m_cellType = type; }

    void selectRow(int row);

private:
    List m_datas;
    int m_cellType = 1;
};
