// A growth task's row: its title, the experience that it gives, how far the reader has got, and a
// mark once it is done.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class GrowthTaskCell : public ui::View
{
public:
    static constexpr double rowHeight = 55;

    GrowthTaskCell();

    GrowthTaskCell *setResourceDic(const Value &task);
    const Value &resourceDic() const { return m_task; }
    bool isDone() const { return m_done; }

    ui::Label *titleLabel() const { return m_title; }
    ui::Label *expLabel() const { return m_exp; }
    ui::Label *progressLabel() const { return m_progress; }
    ui::ImageView *badgeView() const { return m_badge; }

protected:
    void layoutSubviews() override;

private:
    Value m_task;
    bool m_done = false;
    ui::ImageView *m_badge;
    ui::Label *m_title;
    ui::Label *m_exp;
    ui::Label *m_progress;
    ui::ImageView *m_arrow;
};
