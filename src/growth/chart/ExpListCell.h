// A row of today's experience: which task earned it, when, and how many points.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
} // namespace ui

class ExpListCell : public ui::View
{
public:
    ExpListCell();

    ExpListCell *setData(const Value &record);
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *timeLabel() const { return m_time; }
    ui::Label *pointsLabel() const { return m_points; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_title;
    ui::Label *m_time;
    ui::Label *m_points;
    ui::Label *m_plus;
};
