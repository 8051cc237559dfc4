// A reminder's row in the settings: its title, how many readers chose the same time, and the time.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Label;
}

class RemindCell : public ui::View
{
public:
    static constexpr double height = 75;

    RemindCell();

    // The time and count lines are empty while the reminder is off; `count` is empty until the server
    // has told it.
    void show(const QString &title, const QString &time, const QString &count);

    ui::Label *timeLabel() const { return m_time; }
    ui::Label *countLabel() const { return m_count; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_title;
    ui::Label *m_count;
    ui::Label *m_time;
    ui::View *m_arrow;
};
