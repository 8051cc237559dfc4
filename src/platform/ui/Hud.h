// A dark panel in the middle of a view, with a text and a spinner, a progress ring or an icon.
#pragma once

#include "platform/ui/View.h"

namespace ui {

// A busy one keeps taps from its host; the others let them through.
class Hud : public View
{
public:
    enum class Mode { Text, Busy, Progress };

    // Fades in over `host`, or over the window.
    static Hud *show(View *host, Mode mode, const QString &text = {}, const QString &iconName = {});
    // Hides the topmost busy one on `host`, or on the window.
    static void hideFor(View *host);

    void setProgress(double fraction);
    // Fades out and is destroyed.
    void dismiss(double afterSeconds = 0);

private:
    class Ring;

    Hud(Mode mode, const QString &text, const QString &iconName);
    bool addSymbol(const QString &iconName);

    Mode m_mode;
    View *m_panel;
    Ring *m_ring = nullptr;
    bool m_dismissed = false;
};

// A short text near the bottom of the window.
void showToast(const QString &text, double seconds = 2);

} // namespace ui
