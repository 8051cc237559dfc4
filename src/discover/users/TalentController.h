// One list screen for three kinds of users: the featured readers, the readers who liked a note and
// those that the reader follows. A row opens the user's page.
#pragma once

#include "foundation/records/UserModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class TalentController : public BaseController
{
public:
    enum Type : unsigned { Talents = 0, Likers = 1, Followed = 2 };

    explicit TalentController(const route::Talent &route = {});

    static QString titleFor(unsigned type);

    unsigned type() const { return m_type; }
    int page() const { return m_page; }
    int rowCount() const;
    // The user id of a row, whichever kind it is.
    QString userIdAt(int row) const;
    ui::TableView *tableView() const { return m_myTableView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void fetchTalents();
    void fetchLikers();
    void fetchFollowed();
    void showEmptyState(const QString &text);
    void showFirstFailure(const RequestFailure &failure);
    void openUser(int row);

    unsigned m_type;
    QString m_noteId;
    int m_page = 1;
    List m_infos;             // The likers, as the answer gives them.
    QList<UserModel> m_users; // The other kinds.
    bool m_hasFooter = false;
    ui::TableView *m_myTableView = nullptr;
};
