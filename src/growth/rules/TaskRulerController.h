// "任务说明": how far the reader has got with one growth task, a button to where it is done, and the
// task's rules, times and how-to.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"

#include <QHash>
#include <QPointer>

namespace ui {
class Button;
class Label;
class TableView;
} // namespace ui

class TaskRulerController : public BaseController
{
public:
    explicit TaskRulerController(const route::TaskRuler &route = {});

    ui::TableView *tableView() const { return m_table; }
    int destination() const { return m_type; }
    ui::Label *progressLabel() const { return m_progress; }
    ui::Label *countLabel() const { return m_count; }
    ui::Button *gotoButton() const { return m_goto; }
    int sectionCount() const;

    void gotoAction();

    // The height of a text at the page's width less 28, and of a rule row.
    static double heightWithString(const QString &text, const QFont &font);
    static double cellheightWithString(const QString &text, const QFont &font);

protected:
    void viewDidLoad() override;

private:
    void loadData();
    void showRules(const Value &data);
    void fillProgress();
    ui::View *ruleCell(const QString &text);
    ui::View *sectionHeader(int section);
    ui::View *tipFooter();
    bool showsTipUnder(int section) const;
    QStringList rowsOf(int section) const;

    QString m_requestType;
    QString m_name;
    int m_type = 0;
    Value m_data;
    QStringList m_rules;
    std::optional<QStringList> m_times;
    std::optional<QStringList> m_sign;

    ui::TableView *m_table = nullptr;
    ui::View *m_progressRow = nullptr;
    ui::Label *m_progress = nullptr;
    ui::Label *m_count = nullptr;
    ui::View *m_gotoRow = nullptr;
    ui::Button *m_goto = nullptr;
    // Made once for each place until the rules change, as the table asks for them again while scrolling.
    ui::View *kept(const QString &place, const std::function<ui::View *()> &make);
    QHash<QString, QPointer<ui::View>> m_made;
};
