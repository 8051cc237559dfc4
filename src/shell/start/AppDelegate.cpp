/*
 * Starts the app's services and picks the root screen from stored state: the guide until its key
 * exists, then the login, then the tabs, followed by an ad if there is one. After launch() the
 * work is driven by callbacks: lifecycle events, notifications and replies from the service.
 * setupRootController() is shared by launch, a successful login and a return from the background
 * that calls for a restart. Screens are opened through the router and the tabs are switched by
 * posting EventRootTabBar, so no pointer to a screen is kept here.
 */
#include "shell/start/AppDelegate.h"

#include "shell/popups/ReadAlertView.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "navigation/AppState.h"
#include "navigation/PageAnalytics.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/standins/PushSdk.h"
#include "platform/system/Addresses.h"
#include "platform/system/HttpClient.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Window.h"
#include "services/bridges/InAppPurchaseManager.h"
#include "services/bridges/PushServer.h"
#include "services/bridges/UMManage.h"
#include "services/config/ConfigModel.h"
#include "services/config/LaunchModel.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/scheduling/NotificationManage.h"
#include "services/session/SaveInfo.h"
#include "services/storage/DBManager.h"

namespace {

constexpr char guideKey[] = "guiden";
constexpr char newVersionKey[] = "hasNewVersion";
constexpr char sleepRowKey[] = "index";

// A reminder is told by its "apm" field alone; anything without "am" or "pm" there is handled as
// an ordinary message.
bool isReminder(const Value &info)
{
    const QString apm = info["apm"].text();
    return apm == "am" || apm == "pm";
}

// Gives 0 for "am" and 1 for anything else, so isReminder() has to be asked first.
int reminderStyle(const Value &info)
{
    return info["apm"].text() == "am" ? 0 : 1;
}

// Any other status passes without a message.
void showNetworkChange(NetworkStatus status)
{
    if (status == NetworkStatus::None)
        hud::show("无网络连接");
    else if (status == NetworkStatus::Cellular4G)
        hud::show("你当前使用的是4G网络");
}

// What the store says of the newest version; nothing when it knows of none.
struct StoreVersion {
    QString version;
    QString address;
};

// A failed response, a count below one and an empty list all end as nullopt, so the caller has a
// single case to handle. Of several results the first is taken.
std::optional<StoreVersion> storeVersion(const HttpResponse &response)
{
    if (!response.ok())
        return std::nullopt;
    const Value lookup = Value::fromJson(response.body).value_or(Value());
    if (lookup["resultCount"].integer() < 1 || lookup["results"].list().isEmpty())
        return std::nullopt;
    const Value first = lookup["results"][0];
    return StoreVersion{first["version"].text(), first["trackViewUrl"].text()};
}

} // namespace

void AppDelegate::launch()
{
    ui::keyWindow().setBackgroundColor(theme::white);
    launchSetting();
    // Runs before addNotify(), so the login observer is not yet there while the first root is
    // being built.
    setupRootController();
    addNotify();
    CustomLog::sharedInstance();
    NotificationManage::shareNotificationManage();
    listenToLifecycle();
    InAppPurchaseManager::sharedInstance().startObservingQueue();
}

void AppDelegate::launchSetting()
{
    UMManage::strat();
    startPageAnalytics();
    netWorkReachability();
}

void AppDelegate::netWorkReachability()
{
    Reachability::observe({this, &showNetworkChange});
}

void AppDelegate::addNotify()
{
    NotificationCenter::observe(notice::KLoginSuccess, {this, [this] { setupRootController(); }});
    NotificationCenter::observe(notice::levelUp, {this, [this] { needShowLevelView(); }});
}

void AppDelegate::listenToLifecycle()
{
    AppLifecycle &lifecycle = shared<AppLifecycle>();
    lifecycle.didEnterBackground.add({this, &AppDelegate::didEnterBackground});
    lifecycle.willEnterForeground.add({this, &AppDelegate::willEnterForeground});
    lifecycle.didBecomeActive.add({this, &AppDelegate::didBecomeActive});
    lifecycle.willTerminate.add({this, &AppDelegate::willTerminate});
    lifecycle.openUrl.add({this, [](const QUrl &url) { UMManage::handleOpenURL(url); }});
    lifecycle.shortcut.add({this, &AppDelegate::performShortcut});
    LocalNotifications &notifications = shared<LocalNotifications>();
    notifications.presented.add({this, &AppDelegate::willPresentNotification});
    notifications.opened.add({this, &AppDelegate::didReceiveNotification});
}

void AppDelegate::setupRootController()
{
    // The old root is taken off before the next screen is chosen, so the guide, the login and the
    // tabs each start from an empty window.
    ui::keyWindow().setRootViewController(nullptr);
    checkReview();
    if (!UserDefaults::has(guideKey)) {
        LocalNotifications::removeAll();
        shared<Router>().open(route::Guiden{});
        return;
    }
    if (!SaveInfo::isLogin()) {
        shared<Router>().open(route::Login{});
        return;
    }
    PushServer::pushServerPromptAdd(
        this, [] { LocalNotifications::setBadge(DBManager::shareInstance().allunReadCount()); });
    PushServer::setLoginUid();
    launchHandle();
    shared<Router>().open(route::RootTabBar{});
    // An empty dictionary stands for no ad. The tabs are opened first in either case.
    if (const Value ad = ConfigModel::shareInstance().getADInfo(); !ad.dict().isEmpty())
        ourSelfAds(ad);
}

void AppDelegate::launchHandle()
{
    NetWorkTools::postRequestCode("userinfo/get", {}, {app(), [](const Value &reply) {
                                                           if (isSuccess(reply))
                                                               SaveInfo::saveUserInfoWithResponse(reply);
                                                       }});
    LaunchModel::launchSetting();
    SaveInfo::tapImage(false);
}

void AppDelegate::ourSelfAds(const Value &ad)
{
    Analytics::event("StartAD");
    shared<Router>().open(route::StartAd{.ad = ad});
}

// The review flag: whether the build is being reviewed, which hides a few entrances.
void AppDelegate::checkReview()
{
    // Code 999 forces the version check and leaves the review flag alone; any other code but 1 is
    // ignored. With code 1, is_pass "0" clears the flag, while "1" sets it and makes an unforced
    // check. A failed request also sets the flag, but checks no version.
    const auto answer = [this](const Value &reply) {
        const qint64 code = reply["code"].integer();
        if (code == 999)
            return versionUpdateForce(true);
        if (code != 1)
            return;
        const QString isPass = reply["is_pass"].text();
        if (isPass == "0") {
            ConfigModel::shareInstance().updateReviewStatus(false);
        } else if (isPass == "1") {
            ConfigModel::shareInstance().updateReviewStatus(true);
            versionUpdateForce(false);
        }
    };
    NetWorkTools::postRequestCode(
        "is/pass", {}, {app(), answer},
        {app(), [](const RequestFailure &) { ConfigModel::shareInstance().updateReviewStatus(true); }});
}

void AppDelegate::versionUpdateForce(bool force)
{
    // The lookup address comes from the deployment settings; without an http address there the
    // check is skipped.
    const QUrl lookup(app()->deployment().setting("store_lookup_url"));
    if (!addresses::isHttp(lookup))
        return;
    HttpRequest request{.url = lookup, .method = "POST"};
    HttpClient::send(
        request, {app(), [force](const HttpResponse &response) {
                      const auto found = storeVersion(response);
                      if (!found)
                          return;
                      // Stored before the versions are compared, so the store address is at hand
                      // even when no update screen opens.
                      shared<AppState>().appStoreUrl = found->address;
                      const bool same = found->version == app()->deployment().appVersion;
                      // The versions are compared as text for equality, not for order. With "2.0"
                      // installed and "2.1" in the store, an unforced check stores "1" under the
                      // key, and a forced one opens the update screen and leaves the key as it
                      // was. Equal versions store "0" either way.
                      if (same || !force) {
                          UserDefaults::set(newVersionKey, same ? "0" : "1");
                          return;
                      }
                      openRoute(route::ForcedUpdate{.url = found->address, .newestVersion = found->version});
                  }});
}

// The levelUp notice is only a trigger: the achievements are fetched here, and a reply that is not
// a success shows nothing.
void AppDelegate::needShowLevelView()
{
    NetWorkTools::postRequestCode("user/cj", {},
                                  {app(), [](const Value &reply) {
                                       if (isSuccess(reply))
                                           openRoute(route::Congratulations{.achievements = reply["data"]});
                                   }});
}

void AppDelegate::didEnterBackground()
{
    NotificationCenter::post(notice::KPauseReadTimer);
    ui::keyWindow().endEditing();
    ConfigModel::shareInstance().updateLaunchInterval();
    if (SaveInfo::isLogin())
        PushServer::applicationDidEnterBackground();
}

// After long enough away the app starts over, with the start-up ad.
void AppDelegate::willEnterForeground()
{
    // Posted before a possible rebuild, so it reaches the observers of the screens that are about
    // to be replaced.
    NotificationCenter::post(notice::RefreshAgain);
    if (ConfigModel::shareInstance().restartADModule())
        setupRootController();
}

void AppDelegate::didBecomeActive()
{
    // Clears the number that the unread callback in setupRootController() may have set.
    LocalNotifications::setBadge(0);
}

void AppDelegate::willTerminate()
{
    UserDefaults::set(sleepRowKey, "");
    // The counterpart of startObservingQueue() at the end of launch().
    InAppPurchaseManager::sharedInstance().stopObservingQueue();
}

void AppDelegate::saveRemoteNotification(const Value &userInfo)
{
    // One leading '#' is cut off before parsing: #{"a":1} is read as {"a":1}.
    QByteArray text = userInfo["payload"].text().toUtf8();
    if (text.startsWith('#'))
        text.remove(0, 1);
    // A payload that does not parse, or is no dictionary, is dropped without a notice. Otherwise
    // it is saved before the post, so that an observer finds it already stored.
    if (const auto payload = Value::fromJson(text); payload && payload->isDict()) {
        SaveInfo::saveRemoteNotificationInfo(*payload);
        NotificationCenter::post(notice::HomePushNotification);
    }
}

void AppDelegate::performShortcut(const QString &type)
{
    // A login id of "0" stands for nobody logged in; the shortcut is then ignored.
    if (SaveInfo::getLoginID() == "0")
        return;
    // The first tab is selected before the type is looked at, so an unknown type still ends there.
    NotificationCenter::post(notice::EventRootTabBar, {.object = "0"});
    const ui::ViewController *root = ui::keyWindow().rootViewController();
    if (type == "tavro_search")
        shared<Router>().open(route::Search{.type = 0}, root);
    else if (type == "tavro_write")
        shared<Router>().open(route::WriteNote{}, root);
    else if (type == "tavro_gongdu")
        ConfigModel::shareInstance().setIsEnterFirst(true);
}

void AppDelegate::willPresentNotification(const LocalNotification &notification)
{
    // While the notification is merely presented, anything but a reminder is left alone; messages
    // are handled once the user opens them.
    if (isReminder(notification.userInfo))
        showReadAlert(notification.userInfo, reminderStyle(notification.userInfo));
}

// A reminder, or a pushed message that arrived while the app was away: the home tab shows, and the
// message is opened there.
void AppDelegate::didReceiveNotification(const LocalNotification &notification)
{
    const Value &info = notification.userInfo;
    // There is no return after the alert: a reminder also switches the tab and is saved and passed
    // on like a message.
    if (isReminder(info))
        showReadAlert(info, reminderStyle(info));
    NotificationCenter::post(notice::EventRootTabBar, {.object = "0"});
    // Saved before the post, as in saveRemoteNotification(), but here the whole info is stored,
    // not a parsed payload.
    SaveInfo::saveRemoteNotificationInfo(info);
    NotificationCenter::post(notice::HomePushNotification);
    PushSdk::handleRemoteNotification(info);
}

void AppDelegate::showReadAlert(const Value &info, int style)
{
    auto alert = std::make_unique<ReadAlertView>(style, info["content"].text(), "10分钟后提醒", "好");
    // The info is captured by value because the button is pressed after this call has returned.
    // Button 0 schedules the same reminder again in 600 seconds, ten minutes; any other button
    // schedules nothing.
    alert->onButton({app(), [info](int index) {
                         if (index == 0)
                             NotificationManage::shareNotificationManage().remindAfterTenMinuteWithDictionary(
                                 info, 600);
                     }});
    // Ownership passes to the view here, so the button handler has to be set before.
    ReadAlertView::show(std::move(alert));
}
