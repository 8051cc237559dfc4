// "热门话题": the hot topics page by page, each with its picture, description and count; a tap opens
// the topic's page.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"

namespace ui {
class TableView;
}

class HotTopicController : public BaseController
{
public:
    explicit HotTopicController(const route::HotTopics &route = {});

    const QList<Value> &dataSource() const { return m_dataSource; }
    const QList<double> &heights() const { return m_heights; }
    ui::TableView *tableView() const { return m_table; }
    const Pager &pager() const { return m_pager; }

    void openTopic(int row);

protected:
    void viewDidLoad() override;

private:
    void hotTopicData();
    void showTopics(const Value &reply);

    QList<Value> m_dataSource;
    QList<double> m_heights; // Measured once, as each page comes.
    double m_imgHeight = 0;
    ui::TableView *m_table = nullptr;
    Pager m_pager;
};
