// A drop-down menu of rows with an icon and a title on a speech bubble, which tells its delegate the
// chosen row and stays until the delegate hides it. Its frame holds the bubble's pointer, 6 points high,
// above 40 points for each row.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class TableView;
}

class CustomToolBar : public ui::View
{
public:
    static constexpr double pointerHeight = 6;
    static constexpr double rowHeight = 40;

    CustomToolBar();

    // Set the titles first: the icons decide the rows.
    void setTitleArr(const QStringList &titles) { m_titles = titles; }
    void setIconArr(const std::optional<QStringList> &icons);

    // Visible at once, in its place.
    void show();
    // Shrinks and fades towards its pointer, then is hidden and back at its size.
    void hidden();

    Callback<int> clickItemAtIndex;

    ui::TableView *tableView() const { return m_table; }

protected:
    void layoutSubviews() override;

private:
    static constexpr double hiddenScale = 0.5;
    // The frame that it shrinks to from `place`, before its scale.
    static ui::Rect hidingFrame(const ui::Rect &place);

    QStringList m_titles;
    QStringList m_icons;
    ui::View *m_bubble;
    ui::TableView *m_table;
    Owner m_hiding;
    std::optional<ui::Rect> m_hidingFrom; // The frame that it had before it began to shrink.
};
