// The reading reminder settings: a master switch, the morning and evening reminders and whether
// notifications are allowed. Nothing takes effect before "确定".
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class RemindCell;

namespace ui {
class Label;
class Switch;
class TableView;
} // namespace ui

class RemindController : public BaseController
{
public:
    explicit RemindController(const route::ReminderSettings &route = {});
    // Closed by the editor's "取消" too, the opener is told.
    ~RemindController() override;

    // Entry 0 morning, entry 1 evening: the first record of each, as the screen has changed it.
    const Value &record(int index) const { return m_records[index]; }
    ui::Switch *switchView() const { return m_switchView; }
    ui::TableView *tableView() const { return m_table; }
    RemindCell *remindCell(int index) const { return m_cells[index]; }

    // The text that tells whether notifications are allowed.
    static QString permissionText(bool allowed);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void leftItemAction() override;
    void rightItemAction() override;

private:
    ui::View *makeRow(const QString &title);
    void loadCounts();
    void switchChanged(bool on);
    void showRows();
    void openEditor(int index);
    void showPermissionAlert();
    void finish();

    route::ReminderSettings m_route;
    bool m_toldDismissal = false;
    Value m_records[2];
    bool m_stored[2] = {false, false};
    QString m_onoffArr[2];
    Value m_countInfo;
    ui::TableView *m_table = nullptr;
    ui::Switch *m_switchView = nullptr;
    RemindCell *m_cells[2] = {nullptr, nullptr};
    ui::View *m_masterRow = nullptr;
    ui::View *m_permissionRow = nullptr;
    ui::Label *m_permission = nullptr;
    ui::View *m_footer = nullptr;
};
