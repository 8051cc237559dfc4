// The slider of the audio bars: a small spinner can ride on its thumb while the audio loads.
#pragma once

#include "platform/ui/Slider.h"

namespace ui {
class Spinner;
}

class CustomSlider : public ui::Slider
{
public:
    // Puts the spinner on the thumb and starts it. It is white or grey as the first call says.
    void showActivitView(bool white);
    void hiddenActivitView();

private:
    ui::Spinner *m_spinner = nullptr;
};
