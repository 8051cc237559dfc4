// The root of the logged-in app: the home, discover, circle and me tabs, each a stack of its own, over
// the bar that chooses them. It also opens what the start-up ad, a payment and a push message lead to.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TabController.h"

class RootTabBar;

class RootTabBarController : public ui::TabController
{
public:
    enum Tab { Home, Discover, Circle, Me };

    QString className() const override { return "RootTabBarController"; }
    RootTabBar *rootTabBar() const { return m_rootTabBar; }

    // Opens the saved push message once nothing lies over the tabs, else keeps it until then.
    // Without one, it tells the home tab that it may show its own pop-ups.
    void showPush();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    void setChildControllers();
    void setupCustomTabbar();
    void addObservers();

    void changeTabBar(int index);
    void logSelection(int index);
    void showAdHandle(const Value &ad);
    void paySuccessHandle();
    void openSavedPush();
    // The first screen of the tab that shows.
    ui::ViewController *selectedRoot() const;

    RootTabBar *m_rootTabBar = nullptr;
};
