// "考勤": today's attendance of a class's plan: who reached the day's reading goal and who did not; the
// class monitor reminds the others.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class Button;
class TableView;
} // namespace ui

// The lists that the sections show, in order: both when both have members, else the one that has.
struct AttendanceSections {
    enum List { Checked, Unchecked };
    QList<List> sections;
    bool remindFooterAfterFirst = false; // The monitor's reminder, below the first section.
};
AttendanceSections attendanceSections(int checked, int unchecked, bool isLeader);

class AttendanceController : public BaseController
{
public:
    explicit AttendanceController(const route::Attendance &route);

    const List &checks() const { return m_checks; }
    const List &unChecks() const { return m_unChecks; }
    bool isLeader() const { return m_isLeader; }
    ui::Button *remindButton() const { return m_remind; }
    ui::TableView *tableView() const { return m_table; }
    void remindHandle();

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;

private:
    void fetchData();
    const List &listOf(int section) const;
    ui::View *headingRow(int section);
    ui::View *remindFooter();

    route::Attendance m_route;
    std::shared_ptr<GroupModel> m_model;
    bool m_isLeader = false;
    List m_checks;
    List m_unChecks;
    QString m_tip;
    AttendanceSections m_sections;
    ui::TableView *m_table = nullptr;
    QList<ui::View *> m_headings;
    ui::View *m_footer = nullptr;
    ui::Button *m_remind = nullptr;
};
