/*
 * Shows a task in a bordered box with the count of answers and, for type 0, a submit button. The
 * button leads through an action sheet to `openAnswer`, which pushes the answer page in text or
 * voice mode. Both steps need a task, so they do nothing until `setModel` has been given one.
 */
#include "classtasks/views/TaskInternalView.h"

#include "classtasks/pages/AudioHomeworkController.h"
#include "classtasks/views/HomeworkView.h"
#include "foundation/text/Format.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

TaskInternalView::TaskInternalView(int type) : m_type(type)
{
    m_container = add<ui::View>(ui::Rect{}, ui::rgb(0xF0F0F0));
    m_container->setBorder(0.5, theme::line);
    m_homework = m_container->add<HomeworkView>(ui::Rect{});
    m_count =
        m_container->add<ui::Label>(ui::Rect{}, QString(), ui::font(13), ui::rgb(0x999999), Qt::AlignCenter);
    // For other types `m_submit` stays null, which the layout checks for.
    if (m_type == 0) {
        m_submit = m_container->add<ui::Button>(ui::Rect{}, "交作业", ui::font(17), theme::white);
        m_submit->setObjectName("task_submit");
        m_submit->setBackgroundColor(theme::green);
        m_submit->setCornerRadius(20);
        m_submit->onTap({this, [this](QPointF) { submitAction(); }});
    }
}

// Everything shown is taken from the task again, so a second task leaves nothing of the first.
void TaskInternalView::setModel(std::shared_ptr<PastTaskModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    // The text block keeps its height here because the layout below sizes it by `task_newHeight`.
    m_homework->setModel(m_model, true);
    m_count->setText(formatText("%@人已提交作业", m_model->today_task_count));
    layoutSubviews();
}

void TaskInternalView::layoutSubviews()
{
    m_container->setFrame({14, 15, std::max(0.0, width() - 28), std::max(0.0, height() - 30)});
    // The 60 stands in until there is a task. With a text height of 100, `heightFor` gives 220 and
    // the box is 190 high: the button runs from 115 to 155 and the count from 160 to 180, so they
    // do not overlap.
    const double textHeight = m_model ? m_model->task_newHeight() : 60;
    m_homework->setFrame({0, 0, m_container->width(), textHeight});
    m_count->setFrame({0, m_container->height() - 10 - 20, m_container->width(), 20});
    if (m_submit)
        m_submit->setFrame({(m_container->width() - 160) / 2, m_homework->bottom() + 15, 160, 40});
}

void TaskInternalView::submitAction()
{
    if (!m_model)
        return;
    Analytics::event("Group_SubTask", m_model->plan_id);
    ui::showActionSheet({}, {{"文字", {this, [this] { openAnswer(1); }}},
                             {"语音", {this, [this] { openAnswer(2); }}},
                             ui::cancelAction()});
}

void TaskInternalView::openAnswer(int choice)
{
    if (!m_model || (choice != 1 && choice != 2))
        return;
    Analytics::event(choice == 1 ? "Group_SubTextTask" : "Group_SubAudioTask", m_model->plan_id);
    // The navigation stack is looked up at the moment of the choice; a header outside one opens
    // nothing.
    ui::ViewController *screen = viewController();
    ui::NavigationController *stack = screen ? screen->navigationController() : nullptr;
    if (!stack)
        return;
    stack->pushViewController(std::make_unique<AudioHomeworkController>(
        m_model, choice == 1 ? AudioHomeworkController::Mode::Text : AudioHomeworkController::Mode::Voice));
}
