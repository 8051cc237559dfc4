// A class's homework page: the class header, and under its two tabs the latest task with its answers or
// the class's past tasks, each of which opens its own answers.
#pragma once

#include "classtasks/pages/TaskAnswersPage.h"
#include "foundation/records/GroupModel.h"
#include "navigation/Routes.h"

class GroupHomeHead;

class ClassSessionController : public TaskAnswersPage
{
public:
    // The notice of a class that has none of its own.
    static const QString followNotice;

    explicit ClassSessionController(const route::ClassSession &route);

    const std::shared_ptr<GroupModel> &groupModel() const { return m_group; }
    const QList<std::shared_ptr<PastTaskModel>> &recTaskList() const { return m_pastTasks; }
    ui::TableView *pastTable() const { return m_pastTable; }
    GroupHomeHead *head(bool past) const { return past ? m_pastHead : m_head; }
    bool showsPast() const { return m_showsPast; }

    void headButtonAction(bool past);
    void openPastTask(int row);

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;
    void rightItemAction() override;
    Dict answersParameters() const override;
    double headerHeight() const override;
    void answersShown(bool hasTask) override;
    void answersFailed(const RequestFailure &failure) override;

private:
    void loadGroupInfo();
    void initTableHeaderView();
    void loadRecData();
    // The past tasks' own "暂无作业", or another text, under the tabs; none with an empty text.
    void showPastNull(const QString &text);
    void refreshTaskData(const Notification &notification);

    QString m_id;
    std::shared_ptr<GroupModel> m_group;
    GroupHomeHead *m_head = nullptr;
    GroupHomeHead *m_pastHead = nullptr;
    ui::TableView *m_pastTable = nullptr;
    Pager m_pastPager;
    QList<std::shared_ptr<PastTaskModel>> m_pastTasks;
    ui::Label *m_pastNull = nullptr;
    bool m_showsPast = false;
};
