/*
 * Turns a route into a screen and puts it where its Shown value says. Router::show finds the
 * screen to start from, refuses a push that has no stack, records the route, and then makes the
 * screen through the factory registered for its class name. Tabs are the exception: nothing is
 * made, and a notification asks for the switch.
 */
#include "navigation/Router.h"

#include "foundation/Notifications.h"
#include "navigation/PlaceholderController.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TabController.h"
#include "platform/ui/Window.h"

namespace {

using route::Shown;

void present(Router::ScreenPointer screen, Shown shown, ui::ViewController *presenter)
{
    // Wrapping comes before the presentation is set, so that the overlay style lands on the stack,
    // which is what gets presented, and not on the screen inside it.
    if (shown == Shown::PresentedInStack || shown == Shown::OverlayInStack)
        screen = std::make_unique<RootNavigationController>(std::move(screen));
    if (shown == Shown::Overlay || shown == Shown::OverlayInStack)
        screen->setPresentation(ui::Presentation::Overlay);
    presenter->presentViewController(std::move(screen));
}

ui::TabController *rootTabs()
{
    return dynamic_cast<ui::TabController *>(ui::keyWindow().rootViewController());
}

ui::ViewController *showTab(const route::Screen &tab)
{
    selectTab(tab);
    const ui::TabController *tabs = rootTabs();
    return tabs ? tabs->selectedViewController()->rootViewController() : nullptr;
}

} // namespace

Router::ScreenPointer Router::makeScreen(const route::Screen &screen, const std::any &route) const
{
    if (const auto factory = m_factories.value(screen.className))
        return factory(route);
    return std::make_unique<PlaceholderController>(screen);
}

ui::ViewController *Router::show(const route::Screen &screen, const std::any &route, const ui::View *from)
{
    ui::ViewController *origin = from ? from->viewController() : nullptr;
    if (!origin)
        origin = ui::keyWindow().topViewController();
    if (screen.shown != Shown::Root && !origin)
        return nullptr;
    if (screen.shown == Shown::Pushed && !origin->navigationController())
        return nullptr;

    // Recorded after the refusals, so a refused push keeps the previous route, and before the
    // screen is made, so its constructor can already read lastOpened.
    m_lastRoute = route;
    m_lastClass = screen.className;
    if (screen.shown == Shown::Tab)
        return showTab(screen);

    ScreenPointer made = makeScreen(screen, route);
    // Taken before the move empties made; for a stacked screen this is the inner screen, not the
    // stack around it.
    ui::ViewController *opened = made.get();
    if (screen.shown == Shown::Pushed)
        origin->navigationController()->pushViewController(std::move(made));
    else if (screen.shown == Shown::OverRoot)
        addToRootController(std::move(made));
    else if (screen.shown == Shown::Root)
        ui::keyWindow().setRootViewController(std::move(made));
    else
        present(std::move(made), screen.shown, origin);
    return opened;
}

ui::ViewController *addToRootController(std::unique_ptr<ui::ViewController> screen)
{
    ui::ViewController *root = ui::keyWindow().rootViewController();
    if (!root)
        return nullptr;
    // A child of the root itself would lie hidden behind whatever the root presents.
    while (root->presentedViewController())
        root = root->presentedViewController();
    return root->addChild(std::move(screen));
}

bool isRootCovered()
{
    // The tabs are children themselves, so with four tabs a fifth child means something lies over
    // them. A root that is no tab controller counts as covered.
    const ui::TabController *tabs = rootTabs();
    return !tabs || tabs->childViewControllers().size() != tabs->tabs().size();
}

void selectTab(const route::Screen &tab)
{
    NotificationCenter::post(notice::EventRootTabBar, {.object = QString::number(tab.tab)});
}
