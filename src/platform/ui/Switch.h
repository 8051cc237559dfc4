// An on/off switch: a rounded track with a knob that slides to the side of its state.
#pragma once

#include "platform/ui/View.h"

namespace ui {

// Drawn for any size; 50 × 30 is the usual one. A tap turns it.
class Switch : public View
{
public:
    Switch();

    bool isOn() const { return m_on; }
    // Tells no callback.
    void setOn(bool on, bool animated = false);
    // A turn by the user.
    void onChange(Callback<bool> callback) { m_changed = std::move(callback); }

    QString shownValue() const override { return m_on ? "1" : "0"; }

protected:
    void layoutSubviews() override;

private:
    void showState();

    bool m_on = false;
    View *m_knob;
    Callback<bool> m_changed;
};

} // namespace ui
