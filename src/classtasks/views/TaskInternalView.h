// The task header above a task's answers: the task, how many have answered, and "交作业", which opens the
// answer page for a text or a voice answer.
#pragma once

#include "classtasks/records/PastTaskModel.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Button;
class Label;
} // namespace ui

class HomeworkView;

class TaskInternalView : public ui::View
{
public:
    // 0 shows the submit button.
    explicit TaskInternalView(int type = 0);

    // The header's height for a task.
    static double heightFor(const PastTaskModel &task) { return task.task_newHeight() + 120; }

    void setModel(std::shared_ptr<PastTaskModel> model);
    const std::shared_ptr<PastTaskModel> &model() const { return m_model; }
    int type() const { return m_type; }

    void submitAction();
    // The choices of the sheet: 1 a text answer, 2 a voice answer.
    void openAnswer(int choice);

    ui::Label *countLab() const { return m_count; }
    ui::Button *submitButton() const { return m_submit; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<PastTaskModel> m_model;
    int m_type;
    ui::View *m_container;
    HomeworkView *m_homework;
    ui::Label *m_count;
    ui::Button *m_submit = nullptr;
};
