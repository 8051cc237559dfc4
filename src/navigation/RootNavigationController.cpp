/*
 * Forwards each push with animation forced on, whatever the caller asked, and installs a popping
 * back item as a screen is about to show.
 */
#include "navigation/RootNavigationController.h"

#include "navigation/BarButtons.h"
#include "navigation/BaseController.h"
#include "platform/ui/NavigationBar.h"

void RootNavigationController::pushViewController(std::unique_ptr<ui::ViewController> screen, bool)
{
    NavigationController::pushViewController(std::move(screen), true);
}

void RootNavigationController::willShowViewController(ui::ViewController *screen)
{
    const auto *appScreen = dynamic_cast<BaseController *>(screen);
    // Skips the bottom screen, which has nothing beneath it, and screens whose own item
    // setLeftItem would replace.
    if (screen == rootViewController() || (appScreen && appScreen->hasOwnBackItem()))
        return;
    screen->navigationBar().setLeftItem(makeBackButton())->onTap({this, [this] { popViewController(); }});
}
