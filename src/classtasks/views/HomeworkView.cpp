/*
 * Lays out a task's title, period and text, and wraps them in a row with a hint of how many have
 * submitted. The row passes its model down to the inner view and then sets that view's frame
 * itself, so the height the inner view picks from the model lasts only until the row's layout.
 */
#include "classtasks/views/HomeworkView.h"

#include "foundation/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr double titleHeight = 56;
constexpr double bottomRoom = 60;

} // namespace

HomeworkView::HomeworkView()
{
    m_title = add<ui::Label>(ui::Rect{}, QString(), ui::font(17), ui::rgb(0x333333));
    m_time = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0x999999), Qt::AlignRight);
    m_content = add<ui::Label>(ui::Rect{}, QString(), ui::font(16), ui::rgb(0x666666));
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void HomeworkView::setModel(std::shared_ptr<PastTaskModel> model, bool keepsHeight)
{
    if (!model)
        return;
    m_model = std::move(model);
    m_title->setText(formatText("《%@》", m_model->book_title));
    m_time->setText(m_model->periodText());
    m_content->setText(m_model->task_content_mustr());
    // Set before the layout below, which gives the text whatever height is left under the title.
    if (!keepsHeight)
        setHeight(m_model->task_height());
    layoutSubviews();
}

void HomeworkView::layoutSubviews()
{
    // The period is measured first because the title gets what remains: at width 300 and a period
    // 80 wide, the period starts at 205 and the title is 199 wide.
    const double timeWidth = m_time->sizeThatFits().width();
    m_time->setFrame({width() - 15 - timeWidth, 0, timeWidth, titleHeight});
    m_title->setFrame({6, 0, std::max(0.0, m_time->left() - 6), titleHeight});
    m_content->setFrame({14, titleHeight + 3, std::max(0.0, m_time->right() - 14),
                         std::max(0.0, height() - titleHeight - 3)});
}

HomeworkCell::HomeworkCell() : ui::View(theme::white)
{
    m_homework = add<HomeworkView>(ui::Rect{});
    m_look = add<ui::Button>(ui::Rect{}, "查看", ui::font(12), ui::rgb(0x33B065));
    m_look->setTouches(ui::View::Touches::Ignores);
    m_hint = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0x999999));
    insertTopLine(0, theme::line);
    insertBottomLine(0, theme::line);
}

HomeworkCell *HomeworkCell::show(std::shared_ptr<PastTaskModel> model)
{
    if (!model)
        return this;
    // Read before the model is moved away on the next line.
    m_hint->setText(formatText("%@人已提交本次作业", model->today_task_count));
    m_homework->setModel(std::move(model));
    layoutSubviews();
    return this;
}

void HomeworkCell::layoutSubviews()
{
    // For a task height of 100, `heightFor` gives a row of 180, and the text block gets 120 of it.
    m_homework->setFrame({0, 0, width(), std::max(0.0, height() - bottomRoom)});
    m_look->setFrame({width() - 14 - 40, height() - 55, 40, 55});
    m_hint->setFrame({14, m_look->top(), std::max(0.0, m_look->left() - 15 - 14), 55});
}
