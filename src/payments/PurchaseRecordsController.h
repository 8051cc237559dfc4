// The user's orders, newest first, page by page.
#pragma once

#include "foundation/records/YuERecordModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"

namespace ui {
class TableView;
}

class PurchaseRecordsController : public BaseController
{
public:
    PurchaseRecordsController();

    // What a record's state reads as, and its colour.
    static std::pair<QString, QColor> statusOf(const YuERecordModel &record);

protected:
    void viewDidLoad() override;

private:
    void loadPage();
    void showPage(const Value &reply);

    ui::TableView *m_table = nullptr;
    Pager m_pager;
    QList<YuERecordModel> m_records;
};
