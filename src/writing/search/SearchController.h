// The keyword search: of everything (mode 0), of groups (1) or of users (2), with the keywords searched
// before; every mode shares one history.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class GroupSearchTableView;
class ResultTableView;
namespace ui {
class SearchBar;
class TableView;
} // namespace ui

class SearchController : public BaseController
{
public:
    explicit SearchController(const route::Search &route = {});

    int type() const { return m_type; }
    const QStringList &historyList() const { return m_historyList; }
    ui::SearchBar *searchBar() const { return m_bar; }
    ui::TableView *historyTable() const { return m_historyTable; }
    ResultTableView *resultView() const { return m_result; }
    GroupSearchTableView *groupView() const { return m_groups; }
    // Whether the results lie over the history.
    bool showsResults() const { return m_showsResults; }
    const Pager &pager() const { return m_pager; }

    void searchAction();
    void clearAction();
    void cancelAction();

protected:
    void viewDidLoad() override;

private:
    void initTableView();
    void searchForKey(const QString &key);
    void loadAllWithParams(const QString &key);
    void loadGroupDatas();
    void finishSearch(const QString &text);
    void showResults(bool shown);
    void showNothingFound(bool nothing);

    int m_type = 0;
    QStringList m_historyList;
    QString m_shownKey; // Of the rows that show, which a further page asks for.
    bool m_showsResults = false;
    ui::SearchBar *m_bar = nullptr;
    ui::TableView *m_historyTable = nullptr;
    ResultTableView *m_result = nullptr;
    GroupSearchTableView *m_groups = nullptr;
    Owner m_allSearch; // Of the search of every kind under way; a newer one silences it.
    Pager m_pager;
};
