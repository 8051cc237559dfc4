// "我的勋章": every medal that the medal file defines, three to a row, the special ones above for a
// reader who earned one; a medal opens its card, through which it is worn or taken off.
#pragma once

#include "growth/medals/MedalInfoModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class TableView;
} // namespace ui

class MineMedalController : public BaseController
{
public:
    explicit MineMedalController(const route::Medals &route = {});

    ui::TableView *tableView() const { return m_table; }
    const MedalModel &medalModel() const { return m_model; }
    bool showsSpecial() const { return m_showsSpecial; }

    void showDetailHandle(const MedalInfoModel &medal);

protected:
    void viewDidLoad() override;

private:
    void fetchMedalList();
    void showMedals(const Value &reply);
    int sectionCount() const { return int(m_model.medalArray().size()); }
    ui::View *sectionHeader(int section);
    ui::View *sectionFooter(int section);

    ui::TableView *m_table = nullptr;
    MedalModel m_model;
    bool m_showsSpecial = false;
    QList<ui::View *> m_headers;
    ui::View *m_footer = nullptr;
};
