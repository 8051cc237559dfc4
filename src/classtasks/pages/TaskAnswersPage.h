// What the two pages that list the answers to a task share: the task header in the first row, the
// answers page by page, and what a reader does with an answer: like, comment, score and delete.
#pragma once

#include "classtasks/records/ClassTaskModel.h"
#include "classtasks/records/PastTaskModel.h"
#include "classtasks/views/TaskEmojiInputView.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"

#include <QPointer>

struct Notification;
class TaskInternalView;

namespace ui {
class Label;
class TableView;
} // namespace ui

class TaskAnswersPage : public BaseController
{
public:
    static constexpr int fullPage = 10;
    static constexpr char emptyText[] = "暂无作业";
    static constexpr char failedText[] = "作业加载失败，请稍后再试";

    const std::shared_ptr<PastTaskModel> &pastModel() const { return m_task; }
    const QList<AnswerPointer> &answers() const { return m_answers; }
    ui::TableView *answersTable() const { return m_table; }
    TaskInternalView *internalView() const { return m_internalView; }
    TaskEmojiInputView *inputView() const { return m_inputView; }
    ui::Label *nullLab() const { return m_nullLab; }
    const QList<double> &cellHeightArr() const { return m_cellHeights; }

    void diggAction(const AnswerPointer &answer);
    void commentAction(const AnswerPointer &answer);
    void ratingAction(const AnswerPointer &answer);
    void deleteAction(const AnswerPointer &answer);
    // A reply opened under the answer of that row; `distance` is what its block reports.
    void replyScroll(const AnswerPointer &answer, double distance);

    // Asks for the answers again from the first page.
    void loadNewTaskData();

protected:
    // `logsEvents`: the class page counts likes, comments and scores; the past task's page does not.
    TaskAnswersPage(const QString &title, bool logsEvents);

    // Makes the answers' table in the view; call once from viewDidLoad().
    ui::TableView *makeAnswersTable(ui::View *holder);
    // The request's fields beside the page and the last answer's id.
    virtual Dict answersParameters() const = 0;
    // The height above the table's first row.
    virtual double headerHeight() const { return 0; }
    // After each page of answers: the class page shows its empty label on its own tab only.
    virtual void answersShown(bool hasTask);
    // When the first page could not be had: nothing of the task is there to show.
    virtual void answersFailed(const RequestFailure &failure);
    // Shows "暂无作业", or another text, that far below the table's top, or removes it.
    void showNullLabel(double top, const QString &text = emptyText);
    void nullLabelHidden();
    // The same for any table and its label: an empty text removes the label.
    static void placeNullLabel(ui::TableView *table, ui::Label *&label, double top, const QString &text);
    // The table, reloaded, with the rows' heights as they now are.
    void reloadAnswers();

    std::shared_ptr<PastTaskModel> m_task;
    QString m_groupId;
    Pager m_pager;

private:
    void loadTaskData();
    ui::View *cellFor(int row);
    double heightFor(int row) const;
    void recordHeight(int row, double height);

    bool m_logsEvents;
    ui::TableView *m_table = nullptr;
    QList<AnswerPointer> m_answers;
    QList<double> m_cellHeights{0};
    TaskInternalView *m_internalView = nullptr;
    QPointer<TaskEmojiInputView> m_inputView;
    ui::Label *m_nullLab = nullptr;
};
