// A strip of equal tabs with a green line under the selected one.
#pragma once

#include "platform/ui/PagedTabs.h"

namespace ui {
class Label;
}

class MarkSelectedView : public ui::View, public ui::TabRow
{
public:
    // Index 0 starts selected.
    explicit MarkSelectedView(const QStringList &items);

    int selectedIndex() const { return m_selected; }
    // Selects without telling anyone.
    void changeSelectedIndex(int index);
    void showSelected(int index) override { changeSelectedIndex(index); }

    ui::Label *label(int index) const { return m_labels.value(index); }
    ui::View *underline() const { return m_underline; }

private:
    void tapHandler(int index);
    double labelWidth() const;

    QList<ui::Label *> m_labels;
    ui::View *m_underline;
    int m_selected = 0;
};
