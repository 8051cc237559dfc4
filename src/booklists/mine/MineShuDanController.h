// "我的书单": the lists the reader created and the lists they collect, in two sections that fold; a row
// opens its list, and deleting one deletes a created list or uncollects a collected one.
#pragma once

#include "foundation/records/ShuDanModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class CustomToolBar;
class FoldTableViewController;
namespace ui {
struct IndexPath;
class TableView;
} // namespace ui

class MineShuDanController : public BaseController
{
public:
    enum Section { Created = 0, Collected = 1 };
    enum MenuItem { NewList = 0, Scan = 1, Manage = 2 };

    explicit MineShuDanController(const route::MineShuDan &route = {});
    ~MineShuDanController() override;

    static QString sectionTitle(int section, qsizetype count);

    const QList<ShuDanModel> &lists(int section) const { return m_lists[section]; }
    ui::TableView *tableView() const { return m_table; }
    FoldTableViewController *accordion() const { return m_accordion.get(); }
    CustomToolBar *chooseView() const { return m_menu; }

    void showMenu();
    void chooseMenuItem(int index);
    void setManaging(bool managing);
    void deleteRow(ui::IndexPath at);
    void openList(ui::IndexPath at);

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;
    void leftItemAction() override;

private:
    void showLists(const Value &reply);
    void refreshSection(int section);
    void removeList(int section, const QString &id);

    std::array<QList<ShuDanModel>, 2> m_lists;
    ui::TableView *m_table = nullptr;
    std::unique_ptr<FoldTableViewController> m_accordion;
    CustomToolBar *m_menu = nullptr;
    bool m_loaded = false;
};
