/*
 * Runs the whole app and drives its home tab by taps, notices and tab changes, checking the
 * screen, the stored state and the requests that reached the backend. The fixture stores a login
 * first, each test then prepares cache, network or settings, and only after that is the app
 * started. Time is moved on with advance(), while eventually() waits for replies. Pages are
 * recognised by class name and by the route that the Router opened last. The player, the settings
 * and the session are shared singletons, so several tests take a starting figure and compare
 * against it.
 */
#include "HomeScreens.h"
#include "foundation/Notifications.h"
#include "home/popups/HomeRatingView.h"
#include "home/tab/AudioToolBar.h"
#include "home/tab/HomeCountersView.h"
#include "home/tab/NetWeakController.h"
#include "home/tab/ReadContainerCell.h"
#include "home/tab/ReadController.h"
#include "media/player/AudioPlayer.h"
#include "navigation/Router.h"
#include "packs/common/CheckIn.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/Barcode.h"
#include "platform/system/HttpClient.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "shell/AppStart.h"
#include "shell/tabs/RootTabBarController.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

namespace {

// The whole app, logged in as the first reader, against a sandbox of its own.
class HomeTabTest : public SandboxTest
{
protected:
    // The sandbox is set up first, since the login reply comes from its backend. A failed
    // assertion here keeps the test body from running, so no test goes on without a login.
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Set before the app starts, and so before any test loads a lesson.
        shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
        UserDefaults::set("guiden", "1");
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        SaveInfo::saveIsJoin("1");
    }

    // The app goes before the sandbox under it, the reverse of SetUp. The reset does nothing if a
    // test never started the app.
    void TearDown() override
    {
        m_start.reset();
        SandboxTest::TearDown();
    }

    void start()
    {
        m_start = std::make_unique<AppStart>();
        m_start->window().makeVisible();
        // Moves no time on, so a test can look at the first state, such as the cached plans,
        // before delayed work comes due.
        advance(0);
    }

    // Starts, lets the first requests end, and takes away what the start laid over the tabs.
    void startAndSettle()
    {
        start();
        settle();
        // The tabs themselves are navigation controllers and stay; any other child of the tab bar
        // controller is an overlay that would catch the taps of the test.
        for (ui::ViewController *child : tabs()->childViewControllers())
            if (!dynamic_cast<ui::NavigationController *>(child))
                child->removeFromParent();
        advance(1);
    }

    static void settle()
    {
        // Time moves first so that delayed requests get sent; otherwise the client could be idle
        // merely because nothing had been asked yet. The second step gives work that the replies
        // scheduled its turn.
        advance(1);
        // A failure here ends this helper but not the calling test, which runs on and fails at its
        // own checks.
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
        advance(1);
    }

    // Null while the window's root is anything but the tab bar.
    static RootTabBarController *tabs()
    {
        return dynamic_cast<RootTabBarController *>(ui::keyWindow().rootViewController());
    }

    // Gives null if the tabs are not up or the first tab has another root, which is why the first
    // test asserts on it before use.
    static ReadController *home()
    {
        RootTabBarController *root = tabs();
        return root ? dynamic_cast<ReadController *>(root->tabs().value(0)->rootViewController()) : nullptr;
    }

    // Comparing names lets the tests recognise pages whose classes they do not include.
    static QString topClass()
    {
        const ui::ViewController *top = tabs()->tabs().value(0)->topViewController();
        return top ? top->className() : QString();
    }

    static QStringList planNames()
    {
        QStringList names;
        for (const auto &plan : home()->joinedPlans())
            names << plan->plan_name;
        return names;
    }

    // Each plan has a section of its own with its card in row 0. The result is null if no such
    // card is there, so tests assert on it before reading its labels.
    ReadContainerCell *card(int section)
    {
        return dynamic_cast<ReadContainerCell *>(home()->table()->cellAt({section, 0}));
    }

    // Asks the database itself, so the expected id does not depend on what the app shows. SQLite's
    // 'now' is UTC; without 'localtime' the wrong day would be picked for some hours around
    // midnight. The order by time makes the first row the day's earliest pack.
    QString todayPack(const QString &plan)
    {
        return query("SELECT id FROM packs WHERE plan_id = ? AND date(pub_time) = date('now', 'localtime') "
                     "ORDER BY pub_time",
                     {plan})[0]["id"]
            .text();
    }

    // Owns the running app. It is empty until start() and is released in TearDown.
    std::unique_ptr<AppStart> m_start;
};

TEST_F(HomeTabTest, ShowsItsCacheAtOnceThenTheServersReplyFromOneRequest)
{
    // A plugin stays in the process once loaded: when an earlier test of the same process loaded one,
    // this test cannot tell whether the home would have.
    const bool playerWasLoaded = MediaEngine::isPluginLoaded();
    const bool webEngineWasLoaded = ui::WebView::isEngineLoaded();
    const bool barcodesWereLoaded = barcode::isPluginLoaded();
    // The cached plan and figures differ from the server's, so each check below can tell which of
    // the two is on screen.
    CacheManage::synchronousHomeContent(
        Dict{{"code", "1"},
             {"data", List{Dict{{"plan_id", "99"}, {"plan_name", "昨天的计划"}}}},
             {"book_num", "9"},
             {"time_length", "2.5小时"}});
    // Holds the reply back until release(), so the cached state can be checked without racing the
    // answer.
    backend().stall("home");
    start();
    ASSERT_TRUE(home());
    EXPECT_EQ(planNames(), QStringList{"昨天的计划"});
    EXPECT_EQ(home()->countersView()->readNumLab()->text(), "9");
    // The cached reply carries neither a check-in figure nor a plan count, and both read 0, even
    // though one plan is listed.
    EXPECT_EQ(home()->countersView()->checkNumLab()->text(), "0");
    EXPECT_EQ(home()->countersView()->myPlanlistBtn()->title(), "我的计划（0）");

    advance(0.6);
    ASSERT_TRUE(eventually([&] { return backend().requests("home").size() == 1; }));
    backend().release("home");
    ASSERT_TRUE(eventually([] { return planNames().size() == 2; }));
    EXPECT_EQ(planNames(), QStringList({"论语百日共读", "道德经共读营"}));
    EXPECT_EQ(home()->countersView()->readNumLab()->text(), "10"); // the books of the reading record
    EXPECT_EQ(home()->countersView()->myPlanlistBtn()->title(), "我的计划（2）");
    // The reply has replaced the cache, which held one plan before.
    EXPECT_EQ(CacheManage::homeContent()["data"].list().size(), 2);
    EXPECT_EQ(SaveInfo::bookCount(), "10");

    // The first plan's book becomes the playlist, without loading the player or the web engine.
    ASSERT_TRUE(eventually([] { return !AudioPlayer::shareInstance().packs.isEmpty(); }));
    EXPECT_EQ(AudioPlayer::shareInstance().packs.first()->pb_id, "pb201");
    settle();
    // A long stretch with nothing done, so that a repeated or late request would be counted below.
    advance(10);
    settle();
    EXPECT_EQ(backend().requests("home").size(), 1);
    EXPECT_EQ(backend().requests("book/pack").size(), 1);
    EXPECT_TRUE(playerWasLoaded || !MediaEngine::isPluginLoaded());
    EXPECT_TRUE(webEngineWasLoaded || !ui::WebView::isEngineLoaded());
    EXPECT_TRUE(barcodesWereLoaded || !barcode::isPluginLoaded());

    // The refresh ends with the reply, and a pull asks again.
    EXPECT_DOUBLE_EQ(home()->table()->contentOffset().y(), -home()->table()->contentInset().top());
    // This notice makes the home tab load again, which takes the count from 1 to 2.
    NotificationCenter::post(notice::restartPlan);
    settle();
    EXPECT_EQ(backend().requests("home").size(), 2);
}

TEST_F(HomeTabTest, TheCardsOpenTheirPlanOrCollectionAndTheShortcutTodaysPack)
{
    startAndSettle();
    ASSERT_EQ(planNames().size(), 2);
    ASSERT_TRUE(card(0) && card(1));
    EXPECT_EQ(card(0)->newBadgeLab()->text(), "2篇");
    tapOn(card(0)->todayTargetView());
    advance(1);
    EXPECT_EQ(topClass(), "PlanCollectionController");
    EXPECT_EQ(shared<Router>().lastOpened<route::PlanCollection>()->id, "11");
    tabs()->tabs()[0]->popToRootViewController(false);
    advance(1);
    // The second card has to be in view before it can be tapped.
    home()->table()->scrollToRow({1, 0});
    advance(1);
    tapOn(card(1)->todayTargetView()); // a plan of the reader's own making
    advance(1);
    EXPECT_EQ(topClass(), "BookCollectionController");
    // A plan of this kind opens by its book's id, with the plan's id passed along beside it.
    EXPECT_EQ(shared<Router>().lastOpened<route::BookCollection>()->id, "pb202");
    EXPECT_FALSE(shared<Router>().lastOpened<route::BookCollection>()->planId.isEmpty());
    EXPECT_TRUE(shared<Router>().lastOpened<route::BookCollection>()->isReadPush);
    tabs()->tabs()[0]->popToRootViewController(false);
    advance(1);

    // The co-reading shortcut opens the first plan's first pack of today, once.
    ConfigModel::shareInstance().setIsEnterFirst(true);
    // The shortcut is acted on when this load's reply is in, and the flag is cleared then, so the
    // later historyData() opens nothing.
    home()->historyData();
    settle();
    EXPECT_EQ(topClass(), "BookPackController");
    const route::BookPack *opened = shared<Router>().lastOpened<route::BookPack>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, todayPack("11"));
    EXPECT_EQ(opened->planId, "11");
    EXPECT_FALSE(ConfigModel::shareInstance().isEnterFirst());

    // Its check-in counts the day and moves the card's badge at once.
    const QString days = SaveInfo::checkInDays();
    // Calls the callback the route carries, with no check-in request sent from here; the day count
    // and the badge must move by themselves.
    opened->onCheckIn();
    EXPECT_EQ(SaveInfo::checkInDays(), QString::number(days.toInt() + 1));
    tabs()->tabs()[0]->popToRootViewController(false);
    home()->table()->scrollToRow({0, 0});
    advance(1);
    ASSERT_TRUE(card(0));
    EXPECT_EQ(card(0)->newBadgeLab()->text(), "1篇");
    // The last opened route is still the earlier pack, so the top page is checked as well to prove
    // that the reader stayed on the home tab.
    home()->historyData();
    settle();
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "BookPackController") << "nothing else opened";
    EXPECT_EQ(topClass(), "ReadController");
}

// A check-in on a pack's page moves the counters and the card by the time the reader is back.
TEST_F(HomeTabTest, AfterACheckInTheTabShowsTheMovedCountersAgain)
{
    startAndSettle();
    ASSERT_TRUE(card(0));
    EXPECT_EQ(card(0)->newBadgeLab()->text(), "2篇");
    const int days = home()->countersView()->checkNumLab()->text().toInt();
    // Counts from here on, so the requests of the start do not matter.
    const qsizetype asked = backend().requests("home").size();
    // Settles after the switch, so that a request caused by showing the tab has been sent and
    // answered before it is counted.
    const auto showHomeAgain = [] {
        tabs()->setSelectedIndex(RootTabBarController::Home);
        settle();
    };

    // Away and back with nothing done: nothing is asked.
    tabs()->setSelectedIndex(RootTabBarController::Discover);
    showHomeAgain();
    EXPECT_EQ(backend().requests("home").size(), asked);

    tabs()->setSelectedIndex(RootTabBarController::Discover);
    // Holds its own reference, since a reload may replace the list the pack came from.
    const std::shared_ptr<BookBagModel> pack = home()->joinedPlans().first()->bp_data.first();
    bool accepted = false;
    sendCheckIn(CheckInRequest::of(*pack, "11"), {this, [&] { accepted = true; }}, {});
    // The server must have accepted the check-in before the tab shows again, or the home reply
    // could still carry the old figures.
    ASSERT_TRUE(eventually([&] { return accepted; }));
    showHomeAgain();
    EXPECT_EQ(backend().requests("home").size(), asked + 1);
    EXPECT_EQ(home()->countersView()->checkNumLab()->text(), QString::number(days + 1));
    ASSERT_TRUE(card(0));
    EXPECT_EQ(card(0)->newBadgeLab()->text(), "1篇");
    showHomeAgain();
    EXPECT_EQ(backend().requests("home").size(), asked + 1) << "once for each check-in";
}

TEST_F(HomeTabTest, TheAudioBarPlaysTogglesFollowsTheHeadphonesAndCloses)
{
    startAndSettle();
    AudioPlayer &player = AudioPlayer::shareInstance();
    // The playlist is filled from a reply after the start. A filled playlist alone does not bring
    // up the bar; that takes a loaded lesson.
    ASSERT_TRUE(eventually([&] { return !player.packs.isEmpty(); }));
    EXPECT_FALSE(home()->audioToolBar());
    const double panel = HomeCountersView::panelHeight;
    EXPECT_DOUBLE_EQ(home()->headerView()->height(), panel);

    // A lesson loaded elsewhere shows in the bar when the tab shows again.
    const std::shared_ptr<BookBagModel> first = player.packs.first();
    // The id ties the loaded address to its place in the playlist, from which next and previous
    // are worked out.
    player.bagID = first->bookBag_id;
    // This loads the lesson but leaves it paused: the button is still unselected below, and the
    // first tap starts the sound.
    player.playAudioWithURLString(first->media, first->media_time);
    // The bar splits the stored title at the full-width colon into its two lines.
    UserDefaults::set("playingTitle", "周一早读：学而");
    tabs()->setSelectedIndex(RootTabBarController::Discover);
    tabs()->setSelectedIndex(RootTabBarController::Home);
    advance(1);
    AudioToolBar *bar = home()->audioToolBar();
    ASSERT_TRUE(bar);
    // The bar adds 54 points to the header, and closing it has to give them back.
    EXPECT_DOUBLE_EQ(home()->headerView()->height(), panel + 54);
    EXPECT_EQ(bar->planTitleLab()->text(), "周一早读");
    EXPECT_EQ(bar->planDescLab()->text(), "学而");
    EXPECT_FALSE(bar->playButton()->isSelected());

    tapOn(bar->playButton());
    EXPECT_TRUE(player.playStatu());
    EXPECT_TRUE(bar->playButton()->isSelected());
    tapOn(bar->playButton());
    EXPECT_FALSE(player.playStatu());
    EXPECT_FALSE(bar->playButton()->isSelected());

    // Plugging in resumes the lesson that was just paused and unplugging pauses it. The button is
    // checked each time because the change does not come from a tap on it.
    shared<AppLifecycle>().headphones.notify(Headphones::PluggedIn);
    EXPECT_TRUE(player.playStatu());
    EXPECT_TRUE(bar->playButton()->isSelected());
    shared<AppLifecycle>().headphones.notify(Headphones::Unplugged);
    EXPECT_FALSE(player.playStatu());
    EXPECT_FALSE(bar->playButton()->isSelected());

    // The lock screen's next plays the following pack of the playlist.
    ASSERT_GE(player.packs.size(), 2);
    const QString second = player.packs[1]->bookBag_id;
    // The player, the tab's current model and both lines of the bar must all move to the same
    // pack.
    NotificationCenter::post(notice::KAudioNextNotifacation);
    EXPECT_EQ(player.bagID, second);
    EXPECT_TRUE(player.playStatu());
    EXPECT_EQ(home()->currentModel()->bookBag_id, second);
    EXPECT_EQ(bar->planTitleLab()->text(), player.packs[1]->prefixTitle());
    EXPECT_EQ(bar->planDescLab()->text(), player.packs[1]->title);
    NotificationCenter::post(notice::KAudioPreviousNotifacation);
    EXPECT_EQ(player.bagID, first->bookBag_id);

    // A tap on the bar opens the full player; the close button unloads the lesson.
    tapOn(bar->planDescLab());
    advance(1);
    EXPECT_EQ(topClass(), "PlayingAudioController");
    tabs()->tabs()[0]->popToRootViewController(false);
    advance(1);
    tapOn(bar->closeButton());
    advance(0);
    EXPECT_FALSE(home()->audioToolBar());
    // Unloading empties the address but keeps the list. With no address loaded, leaving the tab
    // and returning does not bring the bar back.
    EXPECT_TRUE(player.urlStr().isEmpty());
    EXPECT_FALSE(player.packs.isEmpty()) << "the playlist stays";
    EXPECT_DOUBLE_EQ(home()->headerView()->height(), panel);
    tabs()->setSelectedIndex(RootTabBarController::Discover);
    tabs()->setSelectedIndex(RootTabBarController::Home);
    advance(1);
    EXPECT_FALSE(home()->audioToolBar());
}

TEST_F(HomeTabTest, WithoutNetworkOrCacheTheNoNetworkScreenShowsUntilItsReloadFindsOne)
{
    // Set before the start, with nothing cached, so the first load finds neither network nor
    // earlier content.
    Reachability::simulate(NetworkStatus::None);
    start();
    advance(1);
    // Looks for the screen among the children of the tab bar controller. The cast of the null
    // pointer gives both returns the same type, which the deduced return type requires.
    const auto noNetwork = [] {
        for (ui::ViewController *child : tabs()->childViewControllers())
            if (auto *screen = dynamic_cast<NetWeakController *>(child))
                return screen;
        return static_cast<NetWeakController *>(nullptr);
    };
    NetWeakController *screen = noNetwork();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen, home()->noNetworkScreen());

    // Searches afresh by the button's text on each call, and may be used only while the screen
    // still exists.
    const auto reload = [&] {
        for (ui::View *view : viewsOf<ui::View>(screen))
            if (view->shownText() == "重新加载")
                return view;
        return static_cast<ui::View *>(nullptr);
    };
    tapOn(reload());
    advance(1);
    // The same object must still be there: a failed reload neither removes the screen nor puts up
    // a second one.
    EXPECT_EQ(noNetwork(), screen) << "still offline";

    Reachability::simulate(NetworkStatus::WiFi);
    tapOn(reload());
    advance(1);
    // The screen goes as soon as a network is found, before the replies are waited for. The
    // pointer to it is not used after this.
    EXPECT_FALSE(noNetwork());
    settle();
    EXPECT_EQ(planNames().size(), 2);
    EXPECT_EQ(CacheManage::homeContent()["data"].list().size(), 2);
}

TEST_F(HomeTabTest, WithoutNetworkTheCacheShowsAndStays)
{
    // One plan is cached where the server lists two for this reader, so a single name shows that
    // the content came from the cache.
    CacheManage::synchronousHomeContent(
        Dict{{"code", "1"}, {"data", List{Dict{{"plan_id", "11"}, {"plan_name", "论语百日共读"}}}}});
    Reachability::simulate(NetworkStatus::None);
    start();
    advance(2);
    EXPECT_EQ(planNames(), QStringList{"论语百日共读"});
    EXPECT_FALSE(home()->noNetworkScreen());
    EXPECT_TRUE(backend().requests("home").isEmpty());
}

// Adds to the app fixture a way to see which pop-up is up and a way to make the home tab consider
// its prompts again.
class LaunchPromptTest : public HomeTabTest
{
protected:
    // A pop-up may be presented by the home tab's stack or by the tab bar controller, so both are
    // asked. An empty string means that neither has one.
    QString presented()
    {
        const ui::ViewController *shown = tabs()->tabs()[0]->presentedViewController();
        if (!shown)
            shown = tabs()->presentedViewController();
        return shown ? shown->className() : QString();
    }

    // Dismisses the current pop-up first, as covered tabs hold back the next prompt, then leaves
    // the tab and returns, which makes it decide anew.
    void showHomeAgain()
    {
        if (ui::ViewController *shown = tabs()->presentedViewController())
            shown->dismiss(false);
        tabs()->setSelectedIndex(RootTabBarController::Discover);
        tabs()->setSelectedIndex(RootTabBarController::Home);
        advance(1);
    }
};

TEST_F(LaunchPromptTest, NewVersionThenTheServerAlertOnceThenTheRating)
{
    const QString version = app()->deployment().appVersion;
    startAndSettle();
    const Value alert = Dict{{"id", "5"},
                             {"img", backend().url("/pictures/poster/2.jpg")},
                             {"href", backend().url("/pages/about")},
                             {"show_button", "0"}};
    ConfigModel::shareInstance().saveAlertData(alert);
    // The update text and the stored "1" are both needed for the new version to be offered. The
    // alert is due as well, so the first pop-up shows which one goes first.
    ConfigModel::shareInstance().saveVersionUpdate(Dict{{"content", "新版本"}});
    UserDefaults::set("hasNewVersion", "1");

    // A waiting push message holds every prompt back.
    SaveInfo::saveRemoteNotificationInfo(Dict{{"type", "1"}});
    home()->showAlertNotification();
    advance(1);
    EXPECT_EQ(presented(), "");
    SaveInfo::saveRemoteNotificationInfo({});

    showHomeAgain();
    EXPECT_EQ(presented(), "NewVersionController");
    // Remembered under the version's number; this is what lets the next showing pass on to the
    // alert.
    EXPECT_EQ(UserDefaults::get("newVersionAlert_" + version).text(), "1");

    showHomeAgain();
    EXPECT_EQ(presented(), "AlertController");
    const route::ServerAlert *shown = shared<Router>().lastOpened<route::ServerAlert>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->buttonTitle.isEmpty());
    // Showing the alert sets its flag, so it is no longer due when the tab shows again.
    EXPECT_TRUE(ConfigModel::shareInstance().getAlertDict()["flag"].flag());
    // An alert without a button opens its href when tapped.
    shown->onTap();
    advance(1);
    EXPECT_EQ(shared<Router>().lastOpened<route::WebPage>()->url, backend().url("/pages/about"));
    EXPECT_TRUE(shared<Router>().lastOpened<route::WebPage>()->addUserID);
    // Closes the web page again, leaving the home tab's first screen clear for the next prompt.
    tabs()->tabs()[0]->popToRootViewController(false);

    // The rating prompt, once its days and starts have come.
    UserDefaults::set("firstLogin", QDateTime::currentDateTime().addDays(-4));
    // Six starts, a first login four days back and the switch in the settings together make the
    // rating due.
    UserDefaults::set("LoginCount", 6);
    ConfigModel::shareInstance().insertNewConfigWithDictionary(
        Dict{{"appcontrol_data", Dict{{"soft_comment_on", "1"}}}});
    // The rating is a subview of the window and not a presented controller, so presented() cannot
    // see it and it is counted here.
    const auto ratings = [] {
        int found = 0;
        for (ui::View *each : ui::keyWindow().subviews())
            found += dynamic_cast<HomeRatingView *>(each) ? 1 : 0;
        return found;
    };
    showHomeAgain();
    EXPECT_EQ(presented(), "");
    EXPECT_EQ(ratings(), 1) << "laid over the window";
    showHomeAgain();
    EXPECT_EQ(ratings(), 1) << "one at a time";
    // The second answer belongs to the question that follows the first, so each button is looked
    // up after the previous tap has taken effect.
    for (const QString answer : {"不喜欢", "不，谢谢"}) {
        ui::Button *button = home_test::buttonWith(answer);
        ASSERT_TRUE(button) << answer.toStdString();
        tapOn(button);
        advance(1);
    }
    EXPECT_EQ(ratings(), 0);
    showHomeAgain();
    EXPECT_EQ(ratings(), 0) << "once for each version";
}

// The tab bar takes every tab back to its first screen; the pop-up that the home tab presents as it comes
// back is not among what it takes away, and a home tab being left does not present one on the way out.
TEST_F(LaunchPromptTest, AnAlertDueWhenTheReaderTapsBackToTheHomeTabStays)
{
    startAndSettle();
    // Changes tabs by notice, with the index as text, and not through setSelectedIndex().
    const auto choose = [](const char *tab) {
        NotificationCenter::post(notice::EventRootTabBar, {.object = tab});
        advance(1);
    };
    const auto dueAlert = [this](const char *id) {
        ConfigModel::shareInstance().saveAlertData(
            Dict{{"id", id}, {"img", backend().url("/pictures/poster/2.jpg")}, {"show_button", "0"}});
    };
    // Puts a page above the home screen, so that leaving the tab has something to take back.
    home()->push(route::PlanList{});
    advance(1);
    dueAlert("6");
    choose("1");
    EXPECT_EQ(tabs()->selectedIndex(), RootTabBarController::Discover);
    EXPECT_EQ(presented(), "");
    // The alert has not been used up on the way out: its flag is unset, so it is still due on
    // return.
    EXPECT_FALSE(ConfigModel::shareInstance().getAlertDict()["flag"].flag());

    choose("0");
    EXPECT_EQ(tabs()->selectedIndex(), RootTabBarController::Home);
    // The pushed page is gone and the stack is back at its first screen, while the pop-up outlives
    // that clearing.
    EXPECT_EQ(tabs()->tabs()[0]->viewControllers().size(), 1);
    EXPECT_EQ(presented(), "AlertController");
    // The "#" asks for a button by accessible name or picture, as the close button may show no
    // title. It is waited for, since it need not be there at once.
    ASSERT_TRUE(eventually([] { return bool(home_test::buttonWith("#关闭")); }));
}

} // namespace
