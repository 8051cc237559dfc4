/*
 * Starts the whole app on a profile of its own and checks what the user would meet: the first
 * screen, what lies over the tabs, and how the app reacts to notices, pushes, payments, time and
 * the network. A test prepares stored settings and backend answers first, then calls start(), then
 * settle() to let the requests finish. restart() ends the app but keeps what was stored, so a
 * second start() shows what one run leaves for the next. Results are read from the window, the
 * router, the recorded outside calls and the sandbox's requests.
 */
#include "foundation/Notifications.h"
#include "media/SleepTimer.h"
#include "navigation/AppState.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/PushSdk.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/HttpClient.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "shell/AppStart.h"
#include "shell/popups/ReadAlertView.h"
#include "shell/tabs/RootTabBar.h"
#include "shell/tabs/RootTabBarController.h"
#include "support/SandboxTest.h"

#include <QFile>
#include <QTest>

namespace {

// The app as it starts on a profile of the test's own, against a sandbox of its own.
class AppDelegateTest : public SandboxTest
{
protected:
    void TearDown() override
    {
        // The app goes before the sandbox it runs on, so that nothing in it outlives what it uses.
        m_start.reset();
        SandboxTest::TearDown();
    }

    // Ends the running app only; the test calls start() afterwards, and may change stored settings
    // in between.
    void restart() override
    {
        m_start.reset();
        SandboxTest::restart();
    }

    void start()
    {
        // The assignment builds the new app before it destroys an old one. Tests that start again
        // therefore clear m_start first, through restart() or reset(), so that two apps do not
        // exist at once.
        m_start = std::make_unique<AppStart>();
        m_start->window().makeVisible();
    }

    // Sets both things that stand between a start and the tabs: the guide seen and a user logged
    // in. With isJoin "0" the user is in no plan and starts on the discover tab.
    void passGuideAndLogIn(const QString &isJoin = "1")
    {
        UserDefaults::set("guiden", "1");
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        SaveInfo::saveIsJoin(isJoin);
    }

    // Waits for the running requests and then gives the app one more turn, so that work queued by
    // the last answer is done before the checks.
    static void settle()
    {
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
        advance(0);
    }

    static QString rootClass()
    {
        const ui::ViewController *root = ui::keyWindow().rootViewController();
        return root ? root->className() : QString();
    }

    // Null while the guide or the login is the root, so a test has to bring the tabs up before it
    // uses the result.
    static RootTabBarController *tabs()
    {
        return dynamic_cast<RootTabBarController *>(ui::keyWindow().rootViewController());
    }

    // The classes of the screens laid over the tabs.
    static QStringList overRoot()
    {
        QStringList classes;
        // The tabs' own navigation stacks are children too and are left out; what remains is laid
        // over them. The list is also empty when the root is not the tab bar, so it proves nothing
        // about the root itself.
        if (RootTabBarController *root = tabs())
            for (const ui::ViewController *child : root->childViewControllers())
                if (!dynamic_cast<const ui::NavigationController *>(child))
                    classes << child->className();
        return classes;
    }

    static void tapTab(int index)
    {
        const ui::View *button = tabs()->rootTabBar()->buttons()[index];
        const QPointF centre = button->screenFrame().center();
        // The click goes to the window at the button's position, not to the button, so a screen
        // lying over the tab would receive it, as with a real tap.
        QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, centre.toPoint());
        advance(0);
    }

    static QStringList events()
    {
        QStringList names;
        for (const Value &call : OutsideCalls::of("analytics", "event"))
            names << call["name"].text();
        return names;
    }

    // The backend's calls in the order of their arrival, without "/m/".
    QStringList apiCalls()
    {
        QStringList paths;
        for (const sandbox::Request &request : backend().requests())
            if (request.path.startsWith("/m/"))
                paths << request.path.mid(3);
        return paths;
    }

    static QStringList shownTexts()
    {
        QStringList texts;
        for (const QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (const auto *label = dynamic_cast<const ui::Label *>(widget); label && label->isVisible())
                texts << label->text();
        return texts;
    }

    static const ReadAlertView *shownAlert()
    {
        for (const QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (const auto *alert = dynamic_cast<const ReadAlertView *>(widget); alert && alert->isVisible())
                return alert;
        return nullptr;
    }

    // Whether the web engine's library is in the process.
    static bool isWebEngineLoaded()
    {
        // On Linux this lists the files mapped into the process, loaded libraries among them. If
        // it cannot be opened, the answer is false.
        QFile maps("/proc/self/maps");
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
    }

    std::unique_ptr<AppStart> m_start;
};

TEST_F(AppDelegateTest, TheRootIsTheGuideTheLoginOrTheTabs)
{
    // A reminder left from before the start; the check below expects the app to have cleared it.
    LocalNotifications::scheduleAfter(3600, {.identifier = "amreminder", .body = "读书时间到了"});
    start();
    EXPECT_EQ(rootClass(), "GuidenController");
    EXPECT_TRUE(LocalNotifications::pending().isEmpty());
    EXPECT_EQ(lastRequest("/m/is/pass").path, "/m/is/pass");

    // The login notice makes the app choose its root anew. With the guide seen but nobody logged
    // in, that is the login screen.
    UserDefaults::set("guiden", "1");
    NotificationCenter::post(notice::KLoginSuccess);
    EXPECT_EQ(rootClass(), "LoginController");

    passGuideAndLogIn();
    // Drops the requests of the first start, so that the list below holds only those that follow
    // the login.
    backend().forgetRequests();
    NotificationCenter::post(notice::KLoginSuccess);
    EXPECT_EQ(rootClass(), "RootTabBarController");
    settle();
    const QStringList calls = apiCalls();
    for (const char *path : {"is/pass", "userinfo/get", "config", "badge/data"})
        EXPECT_TRUE(calls.contains(path)) << path << " in " << calls.join(' ').toStdString();
    // No ad was stored before this start; the configuration has brought one for the next.
    EXPECT_TRUE(overRoot().isEmpty());
    ASSERT_TRUE(eventually([] { return !ConfigModel::shareInstance().getADInfo().isEmpty(); }));

    // The ad was stored above, and waiting for it there matters: a start shows the ad that an
    // earlier run has stored.
    restart();
    start();
    EXPECT_EQ(rootClass(), "RootTabBarController");
    EXPECT_EQ(overRoot(), QStringList({"ADController"}));
    EXPECT_TRUE(events().contains("StartAD"));
}

TEST_F(AppDelegateTest, TheReviewFlagAndTheVersionCheck)
{
    struct Case {
        const char *reply;
        bool review;
        QString newVersion; // Null when the check does not run.
    };
    // The version check runs under review or when forced by code 999, and the store lookup is
    // counted to prove it. "0" says that it ran and found nothing newer; a null text says that it
    // did not run, and isNull() below depends on that difference.
    const Case cases[] = {
        {R"({"code":"1","is_pass":"0"})", false, {}},
        {R"({"code":"1","is_pass":"1"})", true, "0"},
        {R"({"code":"999"})", false, "0"}, // Forced, and the store holds this version.
        {R"({"code":"1","is_pass":"maybe"})", false, {}},
    };
    for (const Case &each : cases) {
        // Flag, version mark and requests are reset for each case, or one case would pass on what
        // the last one left. The answer has to be in place before start(), which sends the
        // request.
        ConfigModel::shareInstance().updateReviewStatus(false);
        UserDefaults::remove("hasNewVersion");
        backend().forgetRequests();
        answerWith("is/pass", *Value::fromJson(each.reply));
        start();
        settle();
        EXPECT_EQ(ConfigModel::shareInstance().reviewStatus(), each.review) << each.reply;
        EXPECT_EQ(UserDefaults::get("hasNewVersion").text(), each.newVersion) << each.reply;
        EXPECT_EQ(backend().requests("/store/lookup").size(), each.newVersion.isNull() ? 0 : 1) << each.reply;
        m_start.reset();
    }

    // A store that holds another version marks it, unforced, and the address is kept for the pop-ups.
    backend().transform("/store/lookup", [](QJsonObject reply) {
        QJsonArray results = reply["results"].toArray();
        // Qt's JSON arrays and objects are values, so the changed version has to be written back
        // level by level: into the result, the array and then the reply.
        QJsonObject first = results[0].toObject();
        first["version"] = "9.9.9";
        results[0] = first;
        reply["results"] = results;
        return reply;
    });
    answerWith("is/pass", Dict{{"code", "1"}, {"is_pass", "1"}});
    start();
    settle();
    EXPECT_EQ(UserDefaults::get("hasNewVersion").text(), "1");
    EXPECT_FALSE(shared<AppState>().appStoreUrl.isEmpty());
    m_start.reset();

    // Without an answer the build counts as under review.
    ConfigModel::shareInstance().updateReviewStatus(false);
    // The flag was set to false just before, so true afterwards can only come from handling the
    // failed request.
    backend().answer("is/pass", "down", 503);
    start();
    settle();
    EXPECT_TRUE(ConfigModel::shareInstance().reviewStatus());
}

TEST_F(AppDelegateTest, BackgroundAndForegroundAndTheAdInterval)
{
    passGuideAndLogIn();
    start();
    settle();
    QStringList heard;
    for (const char *name : {notice::KPauseReadTimer, notice::RefreshAgain})
        NotificationCenter::observe(name, {this, [&heard, name] { heard << name; }});
    AppLifecycle &lifecycle = shared<AppLifecycle>();

    // QPointer turns null when the screen is deleted. A plain pointer could match by chance if the
    // new root were created at the old address.
    const QPointer<ui::ViewController> first = ui::keyWindow().rootViewController();
    lifecycle.enterBackground();
    EXPECT_EQ(heard, QStringList({notice::KPauseReadTimer}));
    // The two halves enclose the limit of 600 seconds: after 599 the same root stays and only a
    // refresh is announced, after 601 the root is built anew.
    advance(599);
    lifecycle.enterForeground();
    EXPECT_EQ(heard, QStringList({notice::KPauseReadTimer, notice::RefreshAgain}));
    EXPECT_EQ(ui::keyWindow().rootViewController(), first.data());

    lifecycle.enterBackground();
    advance(601);
    lifecycle.enterForeground();
    EXPECT_NE(ui::keyWindow().rootViewController(), first.data());
    EXPECT_EQ(rootClass(), "RootTabBarController");
}

TEST_F(AppDelegateTest, TabsSwitchLogAndShowTheCircleCoachMarksOncePerVersion)
{
    passGuideAndLogIn("0");
    start();
    // Somebody in no plan starts on the discover tab, and the home tab is not counted for them.
    EXPECT_EQ(tabs()->selectedIndex(), 1);
    EXPECT_TRUE(tabs()->rootTabBar()->buttons()[1]->isSelected());
    EXPECT_EQ(events(), QStringList({"Tab_Discover"}));

    // Forgets the event of the start, so the list after both taps shows that tab 3 was logged and
    // tab 0 was not.
    OutsideCalls::clear();
    tapTab(0);
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    EXPECT_TRUE(tabs()->rootTabBar()->buttons()[0]->isSelected());
    EXPECT_FALSE(tabs()->rootTabBar()->buttons()[1]->isSelected());
    tapTab(3);
    EXPECT_EQ(events(), QStringList({"Tab_Mine"}));

    // Choosing any tab, the one that shows too, takes every tab back to its first screen.
    shared<Router>().open(route::BookPack{.id = "1"}, tabs()->selectedViewController()->rootViewController());
    advance(1);
    EXPECT_EQ(tabs()->selectedViewController()->viewControllers().size(), 2);
    // Tab 3 shows already and has a pack page on its stack; choosing it again brings the stack
    // from two screens back to one.
    NotificationCenter::post(notice::EventRootTabBar, {.object = "3"});
    advance(1);
    EXPECT_EQ(tabs()->selectedViewController()->viewControllers().size(), 1);

    tapTab(2);
    EXPECT_EQ(overRoot(), QStringList({"GuideController"}));
    // Names the coach mark on screen by looking for a widget of that object name, and gives an
    // empty text once none is left.
    const auto coachPicture = [] {
        for (const QString name : {"guide_writeNote", "guide_group", "book_detail_sousuo"})
            if (ui::keyWindow().findChild<QWidget *>(name))
                return name;
        return QString();
    };
    // Holds the mark shown before the first tap, so three taps make four entries, the last of them
    // empty.
    QStringList steps{coachPicture()};
    for (int tap = 0; tap < 3; ++tap) {
        QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(180, 300));
        advance(1);
        steps << coachPicture();
    }
    EXPECT_EQ(steps, QStringList({"guide_writeNote", "guide_group", "book_detail_sousuo", ""}));
    EXPECT_TRUE(overRoot().isEmpty());
    // Leaves the tab and comes back, since only a new visit could bring the marks up a second
    // time.
    tapTab(0);
    tapTab(2);
    EXPECT_TRUE(overRoot().isEmpty());
}

TEST_F(AppDelegateTest, APushedMessageShowsTheDotUntilTheCircleTakesItAway)
{
    passGuideAndLogIn();
    start();
    settle();
    // Good only until restart(), which destroys the tabs; the check after the second start
    // therefore asks tabs() again.
    RootTabBar *bar = tabs()->rootTabBar();
    EXPECT_FALSE(bar->isBadgeShown());
    const Value message = Dict{{"is_show_msg", "1"}, {"notify_user_id", "0"},
                               {"name", "Tavro"},    {"avatar", ""},
                               {"sex", "1"},         {"level", "1"},
                               {"id", "7"},          {"content", "新书包上线了"},
                               {"right", ""},        {"create_time", "1"},
                               {"source", "system"}, {"type", "1"},
                               {"href", ""},         {"ext", ""}};
    // Messages can be delivered only once the push service runs, and that happens some time after
    // the start.
    ASSERT_TRUE(eventually([] { return PushSdk::isStarted(); }));
    ASSERT_TRUE(PushSdk::simulateMessage(message.toJson()));
    ASSERT_TRUE(eventually([bar] { return bar->isBadgeShown(); }));
    EXPECT_EQ(LocalNotifications::badge(), 1);
    // Takes away the dot but does not mark the message as read, which is why the dot returns after
    // the restart below.
    NotificationCenter::post(notice::RemoveBadgeView);
    EXPECT_FALSE(bar->isBadgeShown());

    // The message is still unread at the next start: the dot comes back once the tabs have been drawn.
    restart();
    start();
    settle();
    EXPECT_TRUE(eventually([] {
        advance(0);
        return tabs()->rootTabBar()->isBadgeShown();
    }));
}

// An opened message waits until the tabs show with nothing over them, and then opens once.
TEST_F(AppDelegateTest, AnOpenedPushOpensOnceTheTabsAreUncovered)
{
    const QString shop = "http://127.0.0.2/goods/1";
    const Value payload = Dict{{"type", "0"}, {"href", shop}};
    passGuideAndLogIn();
    // Stored before the start, like a push that was opened while the app was not running.
    SaveInfo::saveRemoteNotificationInfo(payload);
    start();
    advance(0);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "TRProductController");
    // The stored message is cleared when it is opened; this is what keeps it from opening again
    // later.
    EXPECT_TRUE(SaveInfo::getRemoteNotificationInfo().isEmpty());
    settle();
    // The configuration has to bring the ad first, because the second half needs it over the tabs
    // at the next start.
    ASSERT_TRUE(eventually([] { return !ConfigModel::shareInstance().getADInfo().isEmpty(); }));

    // Under the start-up ad it waits for the ad to go.
    restart();
    start();
    ASSERT_EQ(overRoot(), QStringList({"ADController"}));
    shared<LocalNotifications>().opened.notify({.identifier = "After10", .userInfo = payload});
    advance(0);
    // While the ad covers the tabs, the payload waits in the stored settings and the router has
    // not opened it.
    EXPECT_EQ(SaveInfo::getRemoteNotificationInfo()["href"].text(), shop);
    EXPECT_NE(shared<Router>().lastOpenedClass(), "TRProductController");
    // Removing the ad by hand stands for its end. The uncovered tabs then open the waiting message
    // without a further notice.
    tabs()->childViewControllers().last()->removeFromParent();
    advance(0);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "TRProductController");
    EXPECT_TRUE(SaveInfo::getRemoteNotificationInfo().isEmpty());
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    ASSERT_NE(shared<Router>().lastOpened<route::Product>(), nullptr);
    EXPECT_EQ(shared<Router>().lastOpened<route::Product>()->url, shop);
}

TEST_F(AppDelegateTest, TheNetworkChangesThatAreToldAndTheRemoteControls)
{
    start();
    // A null message means that the change is not announced; it compares unequal to both texts, so
    // the checks below expect neither.
    const std::pair<NetworkStatus, const char *> cases[] = {
        {NetworkStatus::None, "无网络连接"},
        {NetworkStatus::Cellular3G, nullptr},
        {NetworkStatus::Cellular4G, "你当前使用的是4G网络"},
        {NetworkStatus::WiFi, nullptr},
    };
    for (const auto &[status, message] : cases) {
        Reachability::simulate(status);
        const QStringList texts = shownTexts();
        EXPECT_EQ(texts.contains("无网络连接"), message == QString("无网络连接")) << int(status);
        EXPECT_EQ(texts.contains("你当前使用的是4G网络"), message == QString("你当前使用的是4G网络"))
            << int(status);
        // Lets the message on screen go away, so that it is not counted for the next status.
        advance(3);
    }

    QStringList heard;
    for (const char *name : {notice::KAudioStartNotifacation, notice::KAudioPauseNotifacation})
        NotificationCenter::observe(name, {this, [&heard, name] { heard << name; }});
    bool playing = true;
    // The app asks this function at the moment of the command, so changing the variable is enough
    // to turn the same toggle from pause into start.
    shared<AppState>().isAudioPlaying = [&playing] { return playing; };
    shared<AppLifecycle>().remoteCommand.notify(RemoteCommand::TogglePlayPause);
    playing = false;
    shared<AppLifecycle>().remoteCommand.notify(RemoteCommand::TogglePlayPause);
    EXPECT_EQ(heard, QStringList({notice::KAudioPauseNotifacation, notice::KAudioStartNotifacation}));
}

TEST_F(AppDelegateTest, TheSleepTimerStopsThePlayerAtTheTickAfterZero)
{
    int stops = 0;
    int animationsStopped = 0;
    shared<AppState>().stopAudio = {this, [&] { ++stops; }};
    NotificationCenter::observe(notice::stopAnimation, {this, [&] { ++animationsStopped; }});
    SleepTimer &timer = shared<SleepTimer>();

    // The count goes 3, 2, 1, 0 in three seconds and the player stops at the fourth tick. Looking
    // at 3.5 seconds falls between the two and shows zero reached with the player still on.
    timer.scheTimeWithSecond(3);
    advance(3.5);
    EXPECT_EQ(timer.second(), 0);
    EXPECT_EQ(stops, 0);
    advance(0.5);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(animationsStopped, 1);
    EXPECT_FALSE(timer.isRunning());

    // Zero, or a new countdown, ends the running one without stopping the player.
    timer.scheTimeWithSecond(5);
    advance(2);
    timer.scheTimeWithSecond(2);
    EXPECT_EQ(timer.second(), 2);
    timer.scheTimeWithSecond(0);
    // Ten seconds are longer than either replaced countdown, so one that was still running would
    // have raised the counts by now.
    advance(10);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(animationsStopped, 1);
}

// With every request held back, the tabs still come and answer taps, and no web engine is loaded.
TEST_F(AppDelegateTest, AStalledBackendLeavesTheAppResponsive)
{
    // The engine stays in the process once loaded: when an earlier test of the same process loaded it,
    // this test cannot tell whether the app would have.
    const bool engineWasLoaded = isWebEngineLoaded();
    passGuideAndLogIn();
    // Has to come before start(), or the first requests would be answered.
    backend().stall("/*");
    start();
    // Makes sure that requests really are waiting before the tabs are checked; otherwise the test
    // could pass without a stalled start.
    ASSERT_TRUE(eventually([this] { return backend().stalledCount() >= 2; }));
    EXPECT_EQ(rootClass(), "RootTabBarController");
    tapTab(3);
    EXPECT_EQ(tabs()->selectedIndex(), 3);
    EXPECT_TRUE(engineWasLoaded || !isWebEngineLoaded());
    // Lets the held requests finish before the app and the sandbox are taken down.
    backend().release();
}

// The order of a finished payment is fetched once and forgotten whatever the answer says.
TEST_F(AppDelegateTest, APaymentFetchesItsOrderOnceAndForgetsIt)
{
    passGuideAndLogIn();
    start();
    settle();
    // The backend knows the order as paid.
    backend().answer("trade/info", R"({"code":"1","msg":"成功","is_plan_divide":"0","plan_name":"计划",
        "data":{"money":"29.90","trade_no":"T1","plan":{"plan_name":"计划"}}})");
    // The app finds the order of a payment under this key, so it has to be stored before the
    // notice is posted.
    UserDefaults::set("payPlanDict",
                      Dict{{"plan_id", "3"}, {"plan_name", "计划"}, {"pay_type", "1"}, {"trade_no", "T1"}});
    NotificationCenter::post(notice::paySuccess);
    settle();
    EXPECT_EQ(lastRequest("trade/info").field("trade_no"), "T1");
    ASSERT_NE(shared<Router>().lastOpened<route::NewPaySuccess>(), nullptr);
    // The page is opened with the plan's id, 3, not with the trade number T1.
    EXPECT_EQ(shared<Router>().lastOpened<route::NewPaySuccess>()->id, "3");
    EXPECT_TRUE(UserDefaults::get("payPlanDict").dict().isEmpty());

    // Nothing stored: nothing asked. A refused order: forgotten, and no page.
    backend().restore("trade/info");
    // The count so far is the base for both steps: it stays the same when nothing is stored, and
    // grows by one for the refused order.
    const int asked = int(apiCalls().count("trade/info"));
    NotificationCenter::post(notice::paySuccess);
    settle();
    EXPECT_EQ(apiCalls().count("trade/info"), asked);
    UserDefaults::set("payPlanDict", Dict{{"plan_id", "4"}, {"pay_type", "1"}});
    const QString before = shared<Router>().lastOpenedClass();
    NotificationCenter::post(notice::paySuccess);
    settle();
    EXPECT_EQ(apiCalls().count("trade/info"), asked + 1);
    EXPECT_TRUE(UserDefaults::get("payPlanDict").dict().isEmpty());
    // The success page of the first payment is still the last opened class, so an unchanged name
    // shows that no other kind of page came up.
    EXPECT_EQ(shared<Router>().lastOpenedClass(), before);
}

TEST_F(AppDelegateTest, ALevelUpLaysTheCardOverTheTabs)
{
    passGuideAndLogIn();
    start();
    settle();
    // Whatever the start-up laid over the tabs goes first.
    for (ui::ViewController *child : tabs()->childViewControllers())
        if (!dynamic_cast<ui::NavigationController *>(child))
            child->removeFromParent();
    NotificationCenter::post(notice::levelUp);
    settle();
    EXPECT_EQ(overRoot(), QStringList({"CongratulationsController"}));

    answerWith("user/cj", Dict{{"code", "0"}, {"msg", "没有升级"}});
    NotificationCenter::post(notice::levelUp);
    settle();
    // The list still holds the one card from before; an answer with code "0" lays no second one
    // over it.
    EXPECT_EQ(overRoot(), QStringList({"CongratulationsController"}));
}

// An opened evening reminder shows its alert on the home tab; its left button reminds again in ten minutes.
TEST_F(AppDelegateTest, AnOpenedReminderShowsItsAlertOnTheHomeTabAndCanSnooze)
{
    // In no plan the app starts on tab 1, so the move to tab 0 below can only come from the
    // reminder.
    passGuideAndLogIn("0");
    start();
    settle();
    ASSERT_EQ(tabs()->selectedIndex(), 1);
    const Value reminder = Dict{{"apm", "pm"}, {"content", "今晚读一章吧"}};
    shared<LocalNotifications>().opened.notify({.identifier = "pm0", .userInfo = reminder});
    advance(1);
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    // Holds the alert only until the button is pressed. Afterwards shownAlert() is asked anew,
    // because the old one may be gone.
    const auto *alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->heading(), "Tavro共读·晚读提醒");
    EXPECT_TRUE(shownTexts().contains("今晚读一章吧"));

    const ui::View *snooze = nullptr;
    for (const QWidget *widget : alert->findChildren<QWidget *>())
        if (const auto *button = dynamic_cast<const ui::Button *>(widget);
            button && button->title() == "10分钟后提醒")
            snooze = button;
    ASSERT_NE(snooze, nullptr);
    // Taken from the app's clock right before the click, since the due time is measured against
    // it.
    const QDateTime pressed = Clock::now();
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {},
                      snooze->screenFrame().center().toPoint());
    advance(1);
    EXPECT_EQ(shownAlert(), nullptr);
    bool snoozed = false;
    for (const LocalNotifications::Pending &pending : LocalNotifications::pending())
        if (pending.notification.userInfo["content"].text() == "今晚读一章吧")
            snoozed = std::abs(pressed.secsTo(pending.due) - 600) <= 1;
    EXPECT_TRUE(snoozed);
}

TEST_F(AppDelegateTest, AShortcutActsOnlyForSomebodyLoggedIn)
{
    UserDefaults::set("guiden", "1");
    start();
    settle();
    // The user has seen the guide but is not logged in, so the shortcut must leave the login
    // screen as it is.
    shared<AppLifecycle>().shortcut.notify("tavro_write");
    advance(1);
    // The editor may open its book picker over itself at once, so the editor is looked for on screen.
    const auto editorShows = [] {
        return std::ranges::any_of(QApplication::allWidgets(), [](QWidget *widget) {
            const auto *screen = dynamic_cast<ui::ViewController *>(widget);
            return screen && screen->className() == "WriteNoteController";
        });
    };
    EXPECT_EQ(rootClass(), "LoginController");
    EXPECT_FALSE(editorShows());

    restart();
    passGuideAndLogIn("0");
    start();
    settle();
    ASSERT_EQ(tabs()->selectedIndex(), 1);
    // The start was on tab 1, so the home tab together with the editor shows that the shortcut did
    // both.
    shared<AppLifecycle>().shortcut.notify("tavro_write");
    advance(1);
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    EXPECT_TRUE(editorShows());
}

// The ad counts down from three and leaves at the third tick, or at a skip, and then lets the launch
// go on; a tap on it opens its page instead, and lets nothing else go on.
TEST_F(AppDelegateTest, TheStartUpAdCountsDownAndLeavesBySkipTimeOrTap)
{
    passGuideAndLogIn();
    start();
    settle();
    // The first start only fetches the ad; the restarts below are the ones that show it.
    ASSERT_TRUE(eventually([] { return !ConfigModel::shareInstance().getADInfo().isEmpty(); }));
    // Told by the tabs once nothing waits after the ad; each start is a new app to listen to.
    int goOns = 0;
    const auto startListening = [&] {
        start();
        // Registered again for each start. The total goes from 1 to 2 and not to 3, which also
        // shows that the listener of the run before is gone.
        NotificationCenter::observe(notice::ReadShowPushNotification, {this, [&] { ++goOns; }});
    };
    const auto skipButton = []() -> const ui::Button * {
        for (const QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (const auto *button = dynamic_cast<const ui::Button *>(widget);
                button && button->isVisible() && button->title().startsWith("跳过"))
                return button;
        return nullptr;
    };
    // An empty text when the button has left, so the countdown loop can go on reading after the ad
    // has gone.
    const auto skipTitle = [&] { return skipButton() ? skipButton()->title() : QString(); };

    restart();
    startListening();
    ASSERT_EQ(overRoot(), QStringList({"ADController"}));
    QStringList titles{skipTitle()};
    for (int tick = 0; tick < 3; ++tick) {
        advance(1);
        titles << skipTitle();
    }
    EXPECT_EQ(titles.first(), "跳过 3s");
    // The entry taken at the third tick is not checked, since the ad may just be leaving then. One
    // more second later it has to be gone.
    EXPECT_EQ(titles.mid(1, 2), QStringList({"跳过 2s", "跳过 1s"}));
    advance(1);
    EXPECT_TRUE(overRoot().isEmpty());
    EXPECT_EQ(goOns, 1);

    restart();
    startListening();
    ASSERT_EQ(overRoot(), QStringList({"ADController"}));
    ASSERT_NE(skipButton(), nullptr);
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {},
                      skipButton()->screenFrame().center().toPoint());
    advance(1);
    EXPECT_TRUE(overRoot().isEmpty());
    EXPECT_TRUE(events().contains("StartAD_Skip"));
    EXPECT_EQ(goOns, 2);

    restart();
    startListening();
    ASSERT_EQ(overRoot(), QStringList({"ADController"}));
    // A point on the ad away from the skip button, so the tap counts as opening the ad.
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(180, 400));
    advance(1);
    EXPECT_TRUE(overRoot().isEmpty());
    EXPECT_TRUE(events().contains("StartAD_Touch"));
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "NetsController");
    ASSERT_NE(shared<Router>().lastOpened<route::WebPage>(), nullptr);
    EXPECT_TRUE(shared<Router>().lastOpened<route::WebPage>()->addUserID);
    // Five seconds are longer than the whole countdown, so a timer still running after the tap
    // would have let the launch go on and raised the count to 3.
    advance(5);
    EXPECT_EQ(goOns, 2);
}

} // namespace
