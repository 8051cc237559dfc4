// The scrolling row of feed titles above the circle's pages, with a green line under the chosen one,
// drawn over the grey hairline that runs under the row.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/PagedTabs.h"

namespace ui {
class Button;
}

class TavroSegmentView : public ui::ScrollView, public ui::TabRow
{
public:
    static constexpr double height = 44;

    // Each entry has "title", shown.
    explicit TavroSegmentView(const List &titles);

    int currentIndex() const { return m_current; }
    // As a tap on title i: nothing when it is chosen already.
    void selectIndex(int index);
    void showSelected(int index) override;
    void followPages(double position) override;
    // Lays the line between two titles, `progress` of the way from the first.
    void adjustUIWithProgress(double progress, int oldIndex, int currentIndex);

    ui::Button *button(int index) const { return m_buttons.value(index); }
    ui::View *underline() const { return m_line; }

protected:
    void layoutSubviews() override;

private:
    void placeLine(int index);

    QList<ui::Button *> m_buttons;
    double m_titlesWidth = 0;
    ui::View *m_rule;
    ui::View *m_line;
    int m_current = 0;
};
