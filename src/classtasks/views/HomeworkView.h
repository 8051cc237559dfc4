// A task's text block: the book, the period and the text; and the row of a past task that holds it.
#pragma once

#include "classtasks/records/PastTaskModel.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Label;
class Button;
} // namespace ui

class HomeworkView : public ui::View
{
public:
    HomeworkView();

    // Takes the past-task row's height unless `keepsHeight`, as in the task header.
    void setModel(std::shared_ptr<PastTaskModel> model, bool keepsHeight = false);
    const std::shared_ptr<PastTaskModel> &model() const { return m_model; }

    ui::Label *titleLab() const { return m_title; }
    ui::Label *timeLab() const { return m_time; }
    ui::Label *contentLab() const { return m_content; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<PastTaskModel> m_model;
    ui::Label *m_title;
    ui::Label *m_time;
    ui::Label *m_content;
};

class HomeworkCell : public ui::View
{
public:
    HomeworkCell();

    HomeworkCell *show(std::shared_ptr<PastTaskModel> model);
    // The row's height for a task.
    static double heightFor(const PastTaskModel &task) { return task.task_height() + 80; }

    HomeworkView *homeworkView() const { return m_homework; }
    ui::Label *hintLab() const { return m_hint; }

protected:
    void layoutSubviews() override;

private:
    HomeworkView *m_homework;
    ui::Button *m_look;
    ui::Label *m_hint;
};
