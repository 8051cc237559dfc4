// Chooses the reader's sex, 男 or 女, and saves it.
#pragma once

#include "navigation/BaseController.h"
#include "platform/ui/RecyclingView.h"

namespace ui {
class TableView;
}

class SexController : public BaseController
{
public:
    explicit SexController(const route::EditSex &route = {});

    QString sex() const { return m_sex; }
    ui::TableView *tableView() const { return m_myTableView; }

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    ui::View *cellAt(ui::IndexPath at);

    // "1" for 男 and "2" for 女; another value from the login record means no choice yet.
    QString m_sex;
    // Null until viewDidLoad has run; the table refers back to this page for its rows.
    ui::TableView *m_myTableView = nullptr;
};
