// The bubble "复制" that a long press on a label brings up.
#pragma once

#include "platform/ui/Window.h"

namespace ui {
class Label;
}

// It covers the window, so that a tap anywhere else closes it.
class CopyMenu : public ui::View, public ui::Dismissible
{
public:
    static void offerOn(ui::Label *label);

    // `pressed` is a point of the label.
    CopyMenu(ui::Label *label, QPointF pressed);

    void goBack() override;

private:
    Callback<> m_restoreLabel;
};
