// One reminder's editor: whether it is on, its time on two wheels and the weekdays on which it repeats.
// "确定" hands the changed record back to the settings, which alone make it take effect.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class SelectTimePickView;

namespace ui {
class Switch;
class TableView;
} // namespace ui

class RemindSetingController : public BaseController
{
public:
    explicit RemindSetingController(const route::RemindSetting &route = {});

    bool hasOwnBackItem() const override { return true; }

    // "每周一" … "每周日", Monday first.
    static QString weekdayTitle(int position);

    ui::Switch *switchView() const { return m_switchView; }
    SelectTimePickView *timePickView() const { return m_timePickView; }
    ui::TableView *tableView() const { return m_table; }
    const List &weeks() const { return m_weeks; }

protected:
    void viewDidLoad() override;
    // Closes the whole settings flow it was opened in; only goes back where it was opened alone.
    void leftItemAction() override;
    void rightItemAction() override;

private:
    ui::View *makeHeader(const QString &title);
    ui::View *weekdayRow(int position);
    void toggleWeekday(int position);

    route::RemindSetting m_route;
    List m_weeks;
    ui::TableView *m_table = nullptr;
    ui::Switch *m_switchView = nullptr;
    SelectTimePickView *m_timePickView = nullptr;
    ui::View *m_headers[3] = {};
    ui::View *m_footers[2] = {};
    QList<ui::View *> m_weekdayRows;
};
