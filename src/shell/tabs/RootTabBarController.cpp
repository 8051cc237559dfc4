#include "shell/tabs/RootTabBarController.h"

#include "foundation/Notifications.h"
#include "foundation/records/SystemModel.h"
#include "navigation/PushAction.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Window.h"
#include "services/bridges/PushServer.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "shell/tabs/RootTabBar.h"

namespace {

constexpr char payPlanKey[] = "payPlanDict";

QString circleCoachMarksKey()
{
    return "guide_session_" + app()->deployment().appVersion;
}

bool isShopLink(const QString &address)
{
    return addresses::isShop(QUrl(address));
}

// Whether the tabs are the window's root with nothing laid over them.
bool areTabsUncovered(const RootTabBarController *tabs)
{
    return ui::keyWindow().rootViewController() == tabs && !isRootCovered() &&
           !tabs->presentedViewController();
}

} // namespace

void RootTabBarController::viewDidLoad()
{
    setChildControllers();
    setupCustomTabbar();

    // Somebody who has joined no plan yet starts on the discover tab, as does a new value of the switch.
    if (!SaveInfo::is_join() || ConfigModel::shareInstance().selectedIndex() == 1)
        NotificationCenter::post(notice::EventRootTabBar, {.object = QString::number(Discover)});

    // A pushed message is opened once the start-up ad or coach marks over the tabs have gone.
    ViewController::observeStages({this, [this](ViewController &screen, Stage stage) {
                                       if (stage == Stage::WillDisappear &&
                                           screen.parentViewController() == this &&
                                           !dynamic_cast<ui::NavigationController *>(&screen))
                                           Clock::after(0, {this, [this] { openSavedPush(); }});
                                   }});
}

// Whatever is laid over the tabs as they come is there by the time this runs.
void RootTabBarController::viewDidAppear()
{
    Clock::after(0, {this, [this] { openSavedPush(); }});
}

void RootTabBarController::setChildControllers()
{
    Router &router = shared<Router>();
    addTab(std::make_unique<RootNavigationController>(router.make(route::Read{})));
    addTab(std::make_unique<RootNavigationController>(router.make(route::Discover{})));
    addTab(std::make_unique<RootNavigationController>(router.make(route::Session{})));
    addTab(std::make_unique<RootNavigationController>(router.make(route::Mine{})));
    setSelectedIndex(Home);
    addObservers();
}

void RootTabBarController::setupCustomTabbar()
{
    m_rootTabBar = setTabBar(std::make_unique<RootTabBar>());
}

void RootTabBarController::addObservers()
{
    NotificationCenter::observe(notice::EventRootTabBar,
                                {this, [this](const Notification &notification) {
                                     changeTabBar(int(notification.object.integer()));
                                 }});
    NotificationCenter::observe(notice::showAd, {this, [this](const Notification &notification) {
                                                     showAdHandle(notification.object);
                                                 }});
    NotificationCenter::observe(notice::paySuccess, {this, [this] { paySuccessHandle(); }});
    NotificationCenter::observe(notice::HomePushNotification, {this, [this] { showPush(); }});
    NotificationCenter::observe(notice::ReadShowAlertNotification, {this, [this] { showPush(); }});
}

// Choosing a tab, also the one that shows, takes every tab back to its first screen. What is presented
// goes first: the chosen tab may present a pop-up as its first screen appears, and that one stays. The
// tabs are taken back once the choice is made, so that a tab being left does not appear on the way.
void RootTabBarController::changeTabBar(int index)
{
    for (ui::NavigationController *tab : tabs())
        tab->dismissPresented(true);
    setSelectedIndex(index);
    logSelection(index);
    for (ui::NavigationController *tab : tabs())
        tab->popToRootViewController(false);
}

void RootTabBarController::logSelection(int index)
{
    switch (index) {
    case Home:
        if (SaveInfo::is_join())
            Analytics::event("Tab_Home");
        break;
    case Discover:
        Analytics::event("Tab_Discover");
        break;
    case Circle:
        Analytics::event("Tab_Session");
        if (!UserDefaults::has(circleCoachMarksKey()))
            openRoute(route::CoachMarks{.kind = route::CoachMarks::Kind::Circle}, this);
        break;
    case Me:
        Analytics::event("Tab_Mine");
        break;
    default:
        break;
    }
}

ui::ViewController *RootTabBarController::selectedRoot() const
{
    const ui::NavigationController *tab = selectedViewController();
    return tab ? tab->rootViewController() : nullptr;
}

void RootTabBarController::showAdHandle(const Value &ad)
{
    Router &router = shared<Router>();
    if (ad["action_type"].text() == "live") {
        router.open(route::LiveRoom{.id = ad["note_id"].text()}, selectedRoot(), route::Shown::Pushed);
        return;
    }
    const QString href = ad["href"].text();
    const bool isShop = isShopLink(href);
    router.open(route::WebPage{.url = href,
                               .type = isShop ? route::WebPage::Type::Pushed
                                              : route::WebPage::Type::PushedWithoutSwipe,
                               .addUserID = !isShop},
                selectedRoot(), route::Shown::Pushed);
}

// The order is fetched and forgotten as the app; the page shows only while the tab's first screen is there.
void RootTabBarController::paySuccessHandle()
{
    if (ui::NavigationController *tab = selectedViewController())
        tab->popToRootViewController(true);
    const Value plan = UserDefaults::get(payPlanKey);
    if (plan.dict().isEmpty())
        return;
    const QPointer<ui::ViewController> presenter = selectedRoot();
    const QString planId = plan["plan_id"].text();
    const auto show = [presenter, planId](const Value &reply) {
        UserDefaults::set(payPlanKey, Dict());
        UserDefaults::synchronize();
        if (!isSuccess(reply) || !presenter)
            return;
        if (reply["is_plan_divide"].text() == "1")
            shared<Router>().open(route::PaySuccess{.info = reply}, presenter);
        else
            shared<Router>().open(route::NewPaySuccess{.id = planId, .info = reply}, presenter);
    };
    NetWorkTools::postRequestCode(
        "trade/info",
        {{"plan_id", plan["plan_id"]}, {"pay_type", plan["pay_type"]}, {"trade_no", plan["trade_no"]}},
        {app(), show});
}

void RootTabBarController::showPush()
{
    if (SaveInfo::getRemoteNotificationInfo().dict().isEmpty()) {
        NotificationCenter::post(notice::ReadShowPushNotification);
        return;
    }
    openSavedPush();
}

void RootTabBarController::openSavedPush()
{
    const Value saved = SaveInfo::getRemoteNotificationInfo();
    if (saved.dict().isEmpty() || !areTabsUncovered(this))
        return;
    ui::ViewController *root = selectedRoot();
    const SystemModel message = SystemModel::from(saved);
    SaveInfo::saveRemoteNotificationInfo({});
    if (isShopLink(message.href)) {
        shared<Router>().open(route::Product{.url = message.href}, root, route::Shown::Pushed);
        return;
    }
    notificationPushAction(root, saved);
    PushServer::reportOpened();
}
