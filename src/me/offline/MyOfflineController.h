// 我的离线: the co-reading books and the recommended packs kept for listening offline, each tab with
// what is still coming above what is kept. It reads only what lies on the device.
#pragma once

#include "navigation/BaseController.h"
#include "platform/core/Value.h"
#include "platform/ui/RecyclingView.h"

namespace ui {
class TableView;
}

class MyOfflineController : public BaseController
{
public:
    explicit MyOfflineController(const route::MyOffline &route = {});

    // What one tab lists: section 0 still coming, section 1 kept.
    struct Lists {
        List downBookList;
        List bookList;
        bool isEmpty() const { return downBookList.isEmpty() && bookList.isEmpty(); }
    };
    const Lists &bags() const { return m_bags; }
    const Lists &selected() const { return m_selected; }
    ui::TableView *bagTableView() const { return m_bagTableView; }
    ui::TableView *selectTableView() const { return m_selectTableView; }
    bool showsBags() const { return m_showsBags; }
    bool showsEmptyImage() const { return m_showsEmpty; }

    void loadBags();
    void loadSelected();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    void sendBackTitleAction(bool isLeft) override;

private:
    ui::TableView *makeTable(bool isBags);
    ui::View *header(ui::TableView *table, const QString &title);
    void showEmptyState(const Lists &lists);

    Lists m_bags;
    Lists m_selected;
    ui::TableView *m_bagTableView = nullptr;
    ui::TableView *m_selectTableView = nullptr;
    bool m_showsBags = true;
    bool m_showsEmpty = false;
    Owner m_observers;
};
