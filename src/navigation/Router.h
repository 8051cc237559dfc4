// The route table: makes the screen that a route names, and shows it.
#pragma once

#include "navigation/Routes.h"
#include "platform/core/Environment.h"
#include "platform/ui/ViewController.h"

#include <QHash>

#include <any>

// A feature folder has one function, `void addPacksRoutes(Router &)`, with a line for each screen:
//
//     router.add<route::BookPack, BookPackController>();
//
// and shell/RouteTable.cpp calls it. A route that nobody has added shows a placeholder.
class Router
{
public:
    using ScreenPointer = std::unique_ptr<ui::ViewController>;

    // The controller is constructed from the route, or without arguments if it takes none.
    template <class Route, class Controller>
    void add()
    {
        m_factories.insert(Route::screen.className, []([[maybe_unused]] const std::any &route) {
            if constexpr (std::is_constructible_v<Controller, const Route &>)
                return ScreenPointer(std::make_unique<Controller>(std::any_cast<const Route &>(route)));
            else
                return ScreenPointer(std::make_unique<Controller>());
        });
    }

    // Whether a screen of that class is built (the others open the empty page).
    bool hasScreen(const QString &className) const { return m_factories.contains(className); }

    // The screen, not shown yet: for a child screen, a tab or a preview.
    template <class Route>
    ScreenPointer make(const Route &route)
    {
        return makeScreen(Route::screen, route);
    }

    // Shows the screen, starting from the one that holds `from`, or else from the one that the user sees.
    // Null, and nothing is shown, when it is to be pushed and there is no stack.
    template <class Route>
    ui::ViewController *open(const Route &route, const ui::View *from = nullptr,
                             route::Shown shown = Route::screen.shown)
    {
        return show({Route::screen.className, shown, Route::screen.tab}, route, from);
    }

    // The class of every route, whether or not it has a screen yet.
    static QStringList classNames();
    // Opens a route as it is normally shown, with its id or address. Null for an unknown class.
    ui::ViewController *openClass(const QString &className, const QString &mainArgument = {});
    // The screen of a route, made but not shown, as a tab or a container would hold it. Null for an
    // unknown class.
    ScreenPointer makeClass(const QString &className, const QString &mainArgument = {});
    // How the class is normally shown; a null class name for an unknown one.
    static route::Screen screenOf(const QString &className);
    // Whether its main argument is an address rather than an id.
    static bool takesAddress(const QString &className);

    // The route that was opened last, if it is a Route.
    template <class Route>
    const Route *lastOpened() const
    {
        return std::any_cast<Route>(&m_lastRoute);
    }
    QString lastOpenedClass() const { return m_lastClass; }

private:
    ScreenPointer makeScreen(const route::Screen &screen, const std::any &route) const;
    ui::ViewController *show(const route::Screen &screen, const std::any &route, const ui::View *from);

    QHash<QString, ScreenPointer (*)(const std::any &)> m_factories;
    std::any m_lastRoute;
    QString m_lastClass;
};

// For views and app-wide code; a screen has push(), present() and open() of its own.
template <class Route>
ui::ViewController *openRoute(const Route &route, const ui::View *from = nullptr)
{
    return shared<Router>().open(route, from);
}

// Lays a screen over the whole app as a child of the window's root; it leaves by removeFromParent().
ui::ViewController *addToRootController(std::unique_ptr<ui::ViewController> screen);
// Whether the user sees anything but the bare tabs as the root: the start-up ad, coach marks, the login.
bool isRootCovered();

// Asks the tab bar for a tab, which also takes every tab back to its first screen.
void selectTab(const route::Screen &tab);
