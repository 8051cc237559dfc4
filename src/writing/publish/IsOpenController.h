// The who-can-see picker "谁可以看": public or private, told to the opener on a tap.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class IsOpenController : public BaseController
{
public:
    explicit IsOpenController(const route::IsOpen &route = {});

    // True for private.
    bool isopen() const { return m_isopen; }
    ui::TableView *tableView() const { return m_table; }

    void selectRow(int row);

protected:
    void viewDidLoad() override;

private:
    bool m_isopen = false;
    Callback<bool> m_isOpenBlock;
    ui::TableView *m_table = nullptr;
};
