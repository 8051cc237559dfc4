// The results of the circle search: in mode 4 the tabs "图书", "书单", "计划" and "其他" over pages that
// turn sideways, in modes 0 to 3 the one table of that kind. It shows what the search screen hands it
// and opens what is tapped.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class ResultTableView;
namespace ui {
class PagedTabs;
class ScrollView;
class TabButtons;
class TableView;
} // namespace ui

class SearchScrollView : public ui::View
{
public:
    enum Kind { Books = 0, BookLists = 1, Plans = 2, Others = 3, AllKinds = 4 };
    // A book-list or plan table with this many rows gets a load-more footer.
    static constexpr int fullList = 10;

    explicit SearchScrollView(int scrollType);

    int scrollType() const { return m_scrollType; }
    void setSearchKey(const QString &key);
    QString searchKey() const { return m_searchKey; }

    void setBookArr(const List &rows);
    void setBooklistArr(const List &rows);
    void setPlanArr(const List &rows);
    void setResultData(const Value &data);
    // Back to the first tab, telling nobody.
    void initScrollAction();

    int currentPage() const;
    ui::TabButtons *toolBar() const { return m_toolBar; }
    ui::PagedTabs *pages() const { return m_pages; }
    ui::TableView *bookView() const { return m_bookView; }
    ui::TableView *booklistView() const { return m_booklistView; }
    ui::TableView *planView() const { return m_planView; }
    ResultTableView *resultView() const { return m_resultView; }
    // Whether tab i shows "无结果".
    bool showsEmpty(int kind) const;

    void selectBook(int row);
    void selectBooklist(int row);
    void selectPlan(int row);

    Callback<int> SearchScrollBlock;            // A tab became current.
    Callback<int> SearchScrollloadMore;         // A table's load-more footer was pulled.
    Callback<const Value &> BookTypeClickBlock; // A picked book's record, outside mode 4.

protected:
    void layoutSubviews() override;

private:
    ui::TableView *makeTable(ui::View *host, int kind);
    void showEmpty(int kind, bool empty);
    void loadMoreDatas();

    int m_scrollType;
    QString m_searchKey;
    List m_bookArr, m_booklistArr, m_planArr;
    Value m_resultData;
    ui::TabButtons *m_toolBar = nullptr;
    ui::PagedTabs *m_pages = nullptr;
    ui::TableView *m_bookView = nullptr;
    ui::TableView *m_booklistView = nullptr;
    ui::TableView *m_planView = nullptr;
    ResultTableView *m_resultView = nullptr;
    QList<ui::View *> m_emptyViews{nullptr, nullptr, nullptr, nullptr};
    bool m_planFooter = false;
};
