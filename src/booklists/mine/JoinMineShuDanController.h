// Puts one book into one of the reader's own lists: the want-to-read and read lists, then the lists they
// created under a row that makes a new one.
#pragma once

#include "foundation/records/ShuDanModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class JoinMineShuDanController : public BaseController
{
public:
    explicit JoinMineShuDanController(const route::JoinMineShuDan &route = {});

    // Types "1" and "2" first, then the others; the self-chosen list is never a target.
    static QList<QList<ShuDanModel>> sectionsOf(const QList<ShuDanModel> &lists);

    const QList<QList<ShuDanModel>> &shuDanArr() const { return m_sections; }
    ui::TableView *tableView() const { return m_table; }
    void join(const ShuDanModel &list);
    void openCreator();

protected:
    void viewDidLoad() override;

private:
    ui::View *createRow();

    route::JoinMineShuDan m_route;
    QList<QList<ShuDanModel>> m_sections;
    ui::TableView *m_table = nullptr;
    QPointer<ui::View> m_createRow;
};
