// Two titles side by side, with an underline that slides to the selected one.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Label;
}

class SwitchControl : public ui::View
{
public:
    SwitchControl(const QString &leftTitle, const QString &rightTitle);

    int selectedIndex() const { return m_selected; }
    // Does not tell the change callback.
    void setSelectedIndex(int index);
    // The user has selected the other title.
    void onChange(Callback<int> callback) { m_changed = std::move(callback); }

protected:
    void layoutSubviews() override;

private:
    void addTitle(const QString &title);
    void styleTitles();
    void placeUnderline();

    QList<ui::Label *> m_titles;
    ui::View *m_underline;
    int m_selected = 0;
    Callback<int> m_changed;
};
