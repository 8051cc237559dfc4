#include "navigation/PlaceholderController.h"

PlaceholderController::PlaceholderController(const route::Screen &screen) : m_screen(screen) {}

// However it is shown, the user can leave it.
void PlaceholderController::viewDidLoad()
{
    using enum route::Shown;
    setObjectName("placeholder"); // For the driver, which taps it away by that name.
    setBackgroundColor(theme::background);
    switch (m_screen.shown) {
    case PresentedInStack:
    case OverlayInStack:
        initBackButtonItem();
        break;
    case Presented:
    case Overlay:
        setBackgroundColor(theme::backdrop);
        onTap({this, [this] { dismiss(); }});
        break;
    case OverRoot:
        setBackgroundColor(theme::backdrop);
        onTap({this, [this] { removeFromParent(); }});
        break;
    case Pushed:
    case Root:
    case Tab:
        break;
    }
}

void PlaceholderController::goBack()
{
    if (m_screen.shown == route::Shown::OverRoot)
        removeFromParent();
    else
        BaseController::goBack();
}
