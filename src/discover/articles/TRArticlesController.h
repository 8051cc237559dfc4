// The recommended articles: packs outside the plans, grouped by the day they came out, a page of days
// at a time.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class Label;
class TableView;
} // namespace ui

class TRArticlesController : public BaseController
{
public:
    explicit TRArticlesController(const route::Articles &route = {});

    int currentPage() const { return m_currentPage; }
    const QStringList &timeArray() const { return m_timeArray; }
    const QList<QList<std::shared_ptr<BookBagModel>>> &dataSource() const { return m_dataSource; }
    ui::TableView *tableView() const { return m_myTableView; }
    // The hint "没有获取到推荐文章", once it has shown.
    ui::Label *hintLabel() const { return m_hintLabel; }

    void fetchArticle();

protected:
    void viewDidLoad() override;

private:
    void showPage(const Value &reply);
    void failed();
    void showHint();
    void openPack(const BookBagModel &pack);

    int m_currentPage = 1;
    bool m_hasFooter = false;
    // The footer is there only to ask again for the first page, which failed.
    bool m_retries = false;
    QStringList m_timeArray;
    QList<QList<std::shared_ptr<BookBagModel>>> m_dataSource;
    ui::TableView *m_myTableView = nullptr;
    ui::Label *m_hintLabel = nullptr;
};
