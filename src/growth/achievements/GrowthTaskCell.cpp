/*
 * Fills and lays out one reusable task row. setResourceDic keeps the task, takes its texts and
 * done state from the growth rules, and then runs layoutSubviews itself, because the frames depend
 * on the widths of the new texts and on whether the badge shows.
 */
#include "growth/achievements/GrowthTaskCell.h"

#include "growth/GrowthRules.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

GrowthTaskCell::GrowthTaskCell() : ui::View(theme::white)
{
    m_badge = add<ui::ImageView>({14, 0, 16, 16}, "mine_finish");
    m_badge->setHidden(true);
    m_title = add<ui::Label>(ui::Rect{}, QString(), ui::font(15), ui::rgb(0x333333));
    m_exp = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0xFFB21E));
    m_progress = add<ui::Label>(ui::Rect{}, QString(), ui::font(13), ui::rgb(0x808080), Qt::AlignRight);
    m_arrow = add<ui::ImageView>(ui::Rect{}, "mine_arrow");
}

GrowthTaskCell *GrowthTaskCell::setResourceDic(const Value &task)
{
    m_task = task;
    m_title->setText(task["show"].text());
    m_exp->setText(growth::taskRewardText(task));
    const growth::TaskProgress progress = growth::taskProgress(task);
    m_progress->setText(progress.text);
    m_done = progress.done;
    m_badge->setHidden(!m_done);
    m_title->setTextColor(m_done ? ui::rgb(0x999999) : ui::rgb(0x333333));
    layoutSubviews();
    return this;
}

void GrowthTaskCell::layoutSubviews()
{
    const double H = height();
    m_badge->setFrame({14, (H - 16) / 2, 16, 16});
    // A done row makes room for the badge, which ends at 14 + 16 = 30, so its title starts at 40
    // instead of 14.
    const double titleLeft = m_done ? m_badge->right() + 10 : 14;
    const double titleWidth = m_title->sizeThatFits().width();
    m_title->setFrame({titleLeft, 0, titleWidth, H});
    m_exp->setFrame({m_title->right() + 12, 0, m_exp->sizeThatFits().width(), H});
    m_arrow->setFrame({width() - 14 - 11, (H - 11) / 2, 11, 11});
    // The progress text takes what the title and experience leave free, up to 5 before the arrow.
    const double progressLeft = m_exp->right() + 5;
    m_progress->setFrame({progressLeft, 0, m_arrow->left() - 5 - progressLeft, H});
}
