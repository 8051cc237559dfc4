// The standard on/off switch: a green track when on, a white knob that slides, 51 × 31 points.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Switch : public View
{
public:
    static constexpr QSizeF standardSize{51, 31};

    Switch();

    bool isOn() const { return m_on; }
    // Does not tell the change callback.
    void setOn(bool on, bool animated = false);
    // The user has turned it; told after the new state shows.
    void onChange(Callback<bool> callback) { m_changed = std::move(callback); }

    QString shownValue() const override { return m_on ? "1" : "0"; }

protected:
    void layoutSubviews() override;

private:
    void showState();

    View *m_knob;
    bool m_on = false;
    Callback<bool> m_changed;
};

} // namespace ui
