// The message centre: the unread comments, likes and group messages by kind, and every system message.
#pragma once

#include "foundation/records/SystemModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class NofiticationCell;

namespace ui {
class TableView;
}

class NotificationController : public BaseController
{
public:
    explicit NotificationController(const route::MessageCentre &route = {});

    const QList<SystemModel> &dataSource() const { return m_dataSource; }
    ui::TableView *tableView() const { return m_table; }
    NofiticationCell *kindCell(int row) const { return m_kindCells[row]; }

    void openKind(int row);
    void openMessage(const SystemModel &message);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void loadMessages();
    void countUnread();
    void removeMessage(int index);

    QList<SystemModel> m_dataSource;
    int m_counts[3] = {0, 0, 0}; // Comments, likes, group messages.
    ui::TableView *m_table = nullptr;
    NofiticationCell *m_kindCells[3] = {};
};
