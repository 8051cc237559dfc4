// The app as a whole: starts the services in order, chooses the root screen (the guide, the login or
// the tabs with the start-up ad) and rebuilds it after each login and logout, checks the version, and
// turns the desktop's events into calls and notifications for the rest of the app.
#pragma once

#include "platform/core/Value.h"
#include "platform/system/AppLifecycle.h"

struct LocalNotification;

// Reached as shared<AppDelegate>(); launch() runs once, when the window is there.
class AppDelegate : public Owner
{
public:
    void launch();

    // Replaces the root screen from scratch.
    void setupRootController();

    // The payload of a push message that the user opened, kept for the tabs to open.
    static void saveRemoteNotification(const Value &userInfo);

    void didEnterBackground();
    void willEnterForeground();
    void didBecomeActive();
    void willTerminate();
    void performShortcut(const QString &type);
    void willPresentNotification(const LocalNotification &notification);
    void didReceiveNotification(const LocalNotification &notification);

private:
    void launchSetting();
    void netWorkReachability();
    void addNotify();
    void listenToLifecycle();

    void checkReview();
    void versionUpdateForce(bool force);
    void launchHandle();
    void ourSelfAds(const Value &ad);
    void needShowLevelView();
    void showReadAlert(const Value &info, int style);
};
