// A book's page: its head, a row to the book's lead reading when there is one, and the tabs of the
// lists that hold the book and the co-reading plans about it.
#pragma once

#include "foundation/records/BookModel.h"
#include "foundation/records/PlanListModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

#include <QSet>

namespace ui {
struct IndexPath;
class TableView;
} // namespace ui
class BookDetailHeadView;

class BookDetailController : public BaseController
{
public:
    explicit BookDetailController(const route::BookDetail &route = {});

    // What "book/info" is asked with: by id, else by ISBN with the outside record if there is one.
    static Dict infoParameters(const route::BookDetail &route);

    const std::shared_ptr<BookModel> &bookModel() const { return m_book; }
    BookDetailHeadView *headView() const { return m_head; }
    ui::TableView *tableView() const { return m_table; }
    int selectIndex() const { return m_selectIndex; }
    // Whether the plan search has answered.
    bool hasPlans() const { return m_plans.has_value(); }
    QStringList tabTitles() const;
    ui::View *tabBarView() const { return m_tabBar; }
    void selectTab(int index);
    // Whether the list's add button shows it collected.
    bool isCollected(const QString &listId) const { return m_collected.contains(listId); }
    void collect(const QString &listId);

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    void showBook(const Value &reply);
    void searchPlans();
    void showPlans(const Value &reply);
    ui::View *tabBar();
    ui::View *leadReadingRow();
    void select(ui::IndexPath at);

    route::BookDetail m_route;
    std::shared_ptr<BookModel> m_book;
    std::optional<List> m_lists;
    std::optional<QList<PlanListModel>> m_plans;
    QSet<QString> m_collected;
    int m_selectIndex = 0;
    BookDetailHeadView *m_head = nullptr;
    ui::TableView *m_table = nullptr;
    QPointer<ui::View> m_tabBar;
    QPointer<ui::View> m_leadRow;
};
