// The exchange between the author of a comment and the reader whom it answered, as speech bubbles.
#pragma once

#include "circle/talk/TalkModel.h"
#include "foundation/records/UserModel.h"
#include "navigation/BaseController.h"

#include <vector>

namespace ui {
class TableView;
}

class TalkController : public BaseController
{
public:
    explicit TalkController(const route::Talk &route = {});
    ~TalkController() override;

    const std::vector<TalkModel> &lines() const { return m_dataSource; }
    ui::TableView *tableView() const { return m_tableView; }

protected:
    void viewDidLoad() override;

private:
    void loadData();
    void show(const Value &reply);
    void showFailure();
    // The reader whose avatar stands beside a line.
    const UserModel &author(const TalkModel &line) const;

    route::Talk m_route;
    ui::TableView *m_tableView = nullptr;
    std::vector<TalkModel> m_dataSource;
    UserModel m_toModel; // "meuser_data"
    UserModel m_reModel; // "tauser_data"
};
