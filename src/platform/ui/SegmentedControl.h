// A row of two or more items in a rounded, outlined box, one of them selected and filled.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Button;

class SegmentedControl : public View
{
public:
    explicit SegmentedControl(const QStringList &items, const QColor &tint = theme::green);

    int selectedIndex() const { return m_selected; }
    // Sets the selection without telling onChange.
    void setSelectedIndex(int index);
    // Told of a tap that changes the selection.
    void onChange(Callback<int> callback) { m_changed = std::move(callback); }

    QString shownValue() const override { return QString::number(m_selected); }

protected:
    void layoutSubviews() override;

private:
    void showSelection();

    QList<Button *> m_items;
    QList<View *> m_dividers;
    QColor m_tint;
    int m_selected = 0;
    Callback<int> m_changed;
};

} // namespace ui
