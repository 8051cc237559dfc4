// "更多": every result of one kind for a keyword, page by page: books, groups, users or notes.
#pragma once

#include "foundation/records/ReadHistoryModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class GroupSearchTableView;
class NoteListTableView;
namespace ui {
class TableView;
}

class MoreDataController : public BaseController
{
public:
    explicit MoreDataController(const route::MoreData &route = {});

    int type() const { return m_type; }
    QString typeStr() const { return m_typeStr; }
    ui::ScrollView *list() const { return m_list; }
    GroupSearchTableView *groupView() const { return m_groups; }
    NoteListTableView *noteView() const { return m_notes; }
    const QList<ReadHistoryModel> &books() const { return m_books; }
    const Pager &pager() const { return m_pager; }

protected:
    void viewDidLoad() override;

private:
    void createTableView();
    void loadData();
    void handleData(const List &rows);

    // Within 0 to 3 from the constructor on: books, groups, users, notes.
    int m_type;
    QString m_searchKey;
    // Empty until createTableView sets it from m_type.
    QString m_typeStr;
    // Whichever of the three tables was made, as the type the pager is attached to; null before
    // viewDidLoad.
    ui::ScrollView *m_list = nullptr;
    // Just one of m_bookTable, m_groups and m_notes is created, by m_type; the other two stay
    // null, so handleData checks m_type before it uses one.
    ui::TableView *m_bookTable = nullptr;
    QList<ReadHistoryModel> m_books;
    GroupSearchTableView *m_groups = nullptr;
    NoteListTableView *m_notes = nullptr;
    Pager m_pager;
};
