// "添加关注": the user search, links to the people followed and to the user's groups, invitations to
// friends, and two tabs of suggested readers.
#pragma once

#include "foundation/records/UserModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/ui/RecyclingView.h"

namespace ui {
class Button;
class TableView;
} // namespace ui

class AddFollowController : public BaseController
{
public:
    explicit AddFollowController(const route::AddFollow &route = {});

    // The five link rows, each {"picName", "title", "detailTitle"}, for the login record as it is now.
    static List linkRows(const UserModel &user);

    bool isThisWeek() const { return m_isThisWeek; }
    const QList<UserModel> &thisWeekArray() const { return m_thisWeekArray; }
    const QList<UserModel> &rookieArray() const { return m_rookieArray; }
    const List &dataSource() const { return m_dataSource; }
    ui::TableView *tableView() const { return m_myTableView; }

    void searchHandle();
    void boardButtonClicked(int tag);
    void selectRow(ui::IndexPath at);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void fetch(bool thisWeek);
    void invite(int row);
    const QList<UserModel> &shownUsers() const { return m_isThisWeek ? m_thisWeekArray : m_rookieArray; }
    ui::View *tabHeader();

    bool m_isThisWeek = true;
    List m_dataSource;
    QList<UserModel> m_thisWeekArray;
    QList<UserModel> m_rookieArray;
    ui::TableView *m_myTableView = nullptr;
    ui::View *m_tabHeader = nullptr;
    ui::Button *m_talentButton = nullptr;
    ui::Button *m_rookieButton = nullptr;
    ui::View *m_lineView = nullptr;
};
