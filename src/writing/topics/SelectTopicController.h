// The topic picker "添加标签": the hot topics page by page; the one tapped goes back to the opener, which
// inserts it.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
}

class SelectTopicController : public BaseController
{
public:
    explicit SelectTopicController(const route::SelectTopic &route = {});

    // As the server gives them, each with its two "#" signs.
    const QStringList &topicArr() const { return m_topicArr; }
    ui::TableView *tableView() const { return m_table; }
    const Pager &pager() const { return m_pager; }

    void selectTopic(int row);

protected:
    void viewDidLoad() override;
    void leftItemAction() override;

private:
    void fetchTopics();
    void showTopics(const Value &reply);

    QStringList m_topicArr;
    Callback<const QString &> m_selectTopicBlock;
    Callback<> m_topicDismissBlock;
    Pager m_pager;
    ui::TableView *m_table = nullptr;
};
