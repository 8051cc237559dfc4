// The pill that switches a note between public (on) and private (off).
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Label;
}

class CustomSwitch : public ui::View
{
public:
    CustomSwitch();

    bool isOn() const { return m_on; }
    void setIsOn(bool on);
    // Told of each change, by a tap or by setIsOn().
    void onChange(Callback<bool> callback) { m_changed = std::move(callback); }

protected:
    void layoutSubviews() override;

private:
    void showState();

    ui::Label *m_word;
    ui::View *m_knob;
    bool m_on = true;
    Callback<bool> m_changed;
};
