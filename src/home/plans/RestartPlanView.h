// The card that congratulates the reader on a restarted plan and offers the way to the home screen.
#pragma once

#include "foundation/widgets/alerts/DimmedCard.h"
#include "platform/ui/Window.h"

namespace ui {
class Button;
}

class RestartPlanView : public DimmedCard, public ui::Dismissible
{
public:
    RestartPlanView();

    // Lays a new one over the window and dims in.
    static RestartPlanView *show();

    ui::Button *goHomeButton() const { return m_goHome; }
    ui::Button *closeButton() const { return m_close; }

    void goHomeHandler();
    // Fades out and removes itself.
    void hideHandler();
    void goBack() override { hideHandler(); }

    // What "去首页" does before the card goes.
    Callback<> goHomeBlock;

private:
    ui::Button *m_goHome;
    ui::Button *m_close;
};
