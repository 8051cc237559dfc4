// The circle search: hot words and recent books, then books from the public book service and book
// lists, plans and other results from the backend, one tab each. In mode 0 with a book-picked callback
// it picks a book instead of opening it.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class SearchLogCell;
class SearchScrollView;
namespace ui {
class ImageView;
class SearchBar;
class TableView;
class TagCloud;
} // namespace ui

class SessionSearchController : public BaseController
{
public:
    explicit SessionSearchController(const route::SessionSearch &route = {});

    // A public book service's page.
    static constexpr int bookPageSize = 20;

    ui::SearchBar *searchBar() const { return m_bar; }
    SearchScrollView *pager() const { return m_scroll; }
    ui::TableView *startTable() const { return m_startTable; }
    ui::TagCloud *labelView() const { return m_labelView; }
    SearchLogCell *logCell() const { return m_logCell; }
    const List &hotwordArr() const { return m_hotwordArr; }
    const List &bookData() const { return m_bookData; }
    const List &booklistData() const { return m_booklistData; }
    const List &planData() const { return m_planData; }
    int bookPage() const { return m_bookPage; }
    int booklistPage() const { return m_booklistPage; }
    int planPage() const { return m_planPage; }
    bool showsResults() const;

    void searchAction();
    void tapHotWord(int index);
    void tapRecentBook(const Value &entry);
    void cancelAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    enum Kind { Books = 0, BookLists = 1, Plans = 2, Others = 3 };

    void buildStartTable();
    void blurBehind();
    void loadHotWords();
    void resetPaging();
    void clearSearch(const QString &text);
    void tabChanged(int tab);
    void loadMore(int tab);
    void fetchBooks(const QString &keyword);
    void fetchList(Kind kind, const QString &keyword);
    void fetchOther(const QString &keyword);
    void saveBooks(const List &books);
    void spin(bool first);
    ui::TableView *tableOf(int kind) const;
    void showFailure(int kind);
    void showAnswered(int kind);
    void pickBook(const Value &book);

    int m_searchCtrlType;
    Callback<const Value &> m_searchBookClickBlock;
    List m_hotwordArr;
    int m_searchType = Books;
    int m_bookPage = 0;
    int m_booklistPage = 1;
    int m_planPage = 1;
    bool m_otherPage = false;
    List m_bookData, m_booklistData, m_planData;
    // Of each kind's request under way; a new search silences them all.
    Owner m_fetches[4];
    bool m_loading[4] = {false, false, false, false};

    ui::SearchBar *m_bar = nullptr;
    SearchScrollView *m_scroll = nullptr;
    ui::TableView *m_startTable = nullptr;
    ui::View *m_hotRow = nullptr;
    ui::TagCloud *m_labelView = nullptr;
    SearchLogCell *m_logCell = nullptr;
    ui::ImageView *m_blur = nullptr;
};
