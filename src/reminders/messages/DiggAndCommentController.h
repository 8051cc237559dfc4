// The messages of one kind, likes, comments or group messages: the unread ones first, with a button for
// the earlier ones. Leaving the list marks the kind read.
#pragma once

#include "foundation/records/SystemModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class Button;
class TableView;
} // namespace ui

class DiggAndCommentController : public BaseController
{
public:
    explicit DiggAndCommentController(const route::MessageList &route = {});

    // By type: 0 "digg", 1 "comment", 2 "group".
    static QString sourceOf(int type);
    static QString titleOf(int type);

    const QList<SystemModel> &dataSource() const { return m_dataSource; }
    ui::TableView *tableView() const { return m_table; }
    ui::Button *loadMoreButton() const { return m_loadMoreButton; }

    void openMessage(const SystemModel &message);

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void loadMessages();
    void showEarlier();
    void removeMessage(int row);

    int m_messageType;
    bool m_isHasUnread;
    QString m_source;
    QList<SystemModel> m_dataSource;
    ui::TableView *m_table = nullptr;
    ui::Button *m_loadMoreButton = nullptr;
};
