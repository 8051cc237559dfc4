// Every member of a group, the owner first; the owner may remove the others.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class AllGroupMemberController : public BaseController
{
public:
    explicit AllGroupMemberController(const route::GroupMembers &route);

    const List &members() const { return m_members; }
    void removeMember(const QString &userId);

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    ui::View *makeRow(int row);

    route::GroupMembers m_route;
    List m_members;
    ui::TableView *m_table = nullptr;
    QSet<QString> m_removing;
};
