// The app's navigation stack: always slides, and gives each pushed screen the standard back button.
#pragma once

#include "platform/ui/NavigationController.h"

class RootNavigationController : public ui::NavigationController
{
public:
    using NavigationController::NavigationController;

    void pushViewController(std::unique_ptr<ui::ViewController> screen, bool animated = true) override;

protected:
    void willShowViewController(ui::ViewController *screen) override;
};
