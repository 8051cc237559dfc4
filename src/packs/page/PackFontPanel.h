// The panel that rises above the lesson page's tool bar to set the text size: a small and a large "A"
// either side of a slider of five steps. A step is stored and the lesson bodies are told at once.
#pragma once

#include "platform/ui/View.h"

#include <algorithm>

class PackFontSlider;

class PackFontPanel : public ui::View
{
public:
    // As wide as the screen and as high as the tool bar.
    PackFontPanel();

    // The slider's step for a stored zoom, and the zoom for a step.
    static int zoomStep(int zoom) { return std::clamp((zoom - 100) / 20, 0, 4); }
    static int stepZoom(int step) { return 100 + 20 * step; }

    PackFontSlider *slider() const { return m_slider; }

private:
    PackFontSlider *m_slider;
};
