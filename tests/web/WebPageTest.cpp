/*
 * Checks the web page screen against a sandbox server, first the plain rules on addresses and ids,
 * then real pages in a NetsController. The fixture logs a reader in and sets up a navigation
 * stack; tests open pages through the Router, act on them by script or touch, and wait for the
 * effect. Effects are read from the page itself, the Router's last route, the requests the sandbox
 * received and the calls noted in OutsideCalls. These records outlast a single step, so a test
 * clears them where an older entry could be mistaken for a new one.
 */
#include "foundation/Notifications.h"
#include "foundation/records/PlanModel.h"
#include "foundation/records/UserModel.h"
#include "navigation/PlaceholderController.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SocialManager.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "services/bridges/CacheUserInfo.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"
#include "web/NetsController.h"
#include "web/WebPageRules.h"
#include "web/WebRoutes.h"

#include <QApplication>
#include <QTest>

namespace {

struct UserIdCase {
    QString address;
    QString expected;
};

} // namespace

TEST(WebPageRulesTest, TheUserIdJoinsTheQueryAsTheAddressEnds)
{
    // An address that already ends in "?" takes the pair directly, one with a query takes "&"
    // first, and one without takes "?" first.
    const QList<UserIdCase> cases{{"http://h/p?", "http://h/p?user_id=7"},
                                  {"http://h/p?a=1", "http://h/p?a=1&user_id=7"},
                                  {"http://h/p", "http://h/p?user_id=7"}};
    for (const auto &each : cases)
        EXPECT_EQ(webpage::withUserId(each.address, "7"), each.expected) << each.address.toStdString();
}

TEST(WebPageRulesTest, TheFirstPartWithTheKeyAndAnEqualsSignGivesTheId)
{
    // The leading "gd_id" has no equals sign and is passed over; of the two parts that have one,
    // the earlier wins, so the result is 12 and not 13.
    EXPECT_EQ(webpage::idFromParams("gd_id&x=1&gd_id=12&gd_id=13", "gd_id"), "12");
    // The value stops at the next equals sign: "bag_id=5=6" gives 5. A missing key or empty
    // parameters give an empty string.
    EXPECT_EQ(webpage::idFromParams("bag_id=5=6", "bag_id"), "5");
    EXPECT_EQ(webpage::idFromParams("from=intro", "bag_id"), "");
    EXPECT_EQ(webpage::idFromParams("", "gd_id"), "");
}

class WebPageTest : public SandboxTest
{
protected:
    // The login is saved before a page opens because addresses and headers are built from it. The
    // placeholder is the bottom of the stack and counts as one screen in the size checks: with a
    // product screen and a page above it, the stack holds 3.
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addWebRoutes(shared<Router>());
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(
            std::make_unique<PlaceholderController>(route::Read::screen)));
        ui::keyWindow().makeVisible();
    }

    ui::NavigationController *stack() const
    {
        return dynamic_cast<ui::NavigationController *>(ui::keyWindow().rootViewController());
    }

    // Opens the page and waits until it has loaded and its scripts have run.
    NetsController *openPage(const route::WebPage &route)
    {
        // The cast gives null when the router opened nothing or another kind of screen. A function
        // that returns a value cannot use ASSERT, so it reports the failure and returns null, and
        // callers must check the page before using it.
        auto *page = dynamic_cast<NetsController *>(shared<Router>().open(route));
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        advance(1);
        EXPECT_TRUE(loaded(page)) << page->webView()->url().toString().toStdString() << " busy "
                                  << page->webView()->isBusy() << " title " << page->title().toStdString();
        return page;
    }

    // All three conditions must hold in the same poll: a valid address, a view that is not busy
    // and a title that is not empty. A page without a title would therefore never count as loaded.
    [[nodiscard]] bool loaded(NetsController *page)
    {
        return eventually([&] {
            return page->webView()->url().isValid() && !page->webView()->isBusy() && page->title() != "";
        });
    }

    // The script's answer arrives later through a callback, so this polls until it is there. When
    // none comes it returns the text "no answer", which makes the caller's comparison fail instead
    // of reading an empty optional.
    static Value evaluated(NetsController *page, const QString &script)
    {
        std::optional<Value> result;
        // Declared after the result and so destroyed before it, since the callback writes into
        // that local variable.
        Owner owner;
        page->webView()->evaluate(script, {&owner, [&](const Value &value) { result = value; }});
        return eventually([&] { return result.has_value(); }) ? *result : Value("no answer");
    }

    // Reads the text afresh on each poll, so words that the page's scripts add later are found as
    // well.
    static bool pageShows(NetsController *page, const QString &text)
    {
        return eventually([&] { return evaluated(page, "document.body.innerText").text().contains(text); });
    }

    static void click(NetsController *page, const QString &id)
    {
        // The comma expression makes the script's value 1 instead of the undefined that click()
        // returns. The answer is not checked here, so a wrong id shows up in the caller's next
        // expectation.
        evaluated(page, QString("document.getElementById('%1').click(), 1").arg(id));
    }

    // What the page would send through the bridge.
    static void callBridge(NetsController *page, const QString &handler, const QString &json)
    {
        // The JSON is inserted without quotes, so the page passes an object and not a string. Both
        // arguments are filled in by one arg() call, so a percent mark and digit inside the JSON
        // are not taken for a placeholder.
        evaluated(page, QString("window.TavroBridge.callHandler('%1', %2), 1").arg(handler, json));
    }

    // Keeps its value until another screen is opened, so it can also show that a step opened
    // nothing new.
    QString opened() const { return shared<Router>().lastOpenedClass(); }
};

// One page goes through all its buttons in turn. Screens opened on the way stay open, and later
// checks build on them, so the order of the steps matters.
TEST_F(WebPageTest, TheServicesPageGetsTheUserAndCallsEachHandler)
{
    NetsController *page = openPage({.url = backend().url("/share/plan?id=2")});
    ASSERT_TRUE(page);
    // The address already has a query, so the id is joined with "&": "?id=2" becomes
    // "?id=2&user_id=1".
    EXPECT_TRUE(page->address().endsWith("?id=2&user_id=1"));
    const sandbox::Request first = lastRequest("/share/plan");
    EXPECT_EQ(first.field("user_id"), "1");
    EXPECT_EQ(first.header("X-TR-uid"), "1");
    EXPECT_EQ(first.header("X-TR-USER-TOKEN"), SaveInfo::getUserToken());
    EXPECT_FALSE(first.header("X-TR-USER-TOKEN").isEmpty());
    EXPECT_EQ(page->title(), "共读计划");
    ASSERT_TRUE(pageShows(page, "已连接Tavro（ios）"));

    // Leaves the log empty, so that entry 0 below belongs to this click.
    OutsideCalls::clear();
    click(page, "share");
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value share = OutsideCalls::of("social", "share")[0];
    EXPECT_EQ(share["platform"].integer(), int(SocialPlatform::WechatChat));
    // The shared link is the address without the reader's user_id, although the loaded page has
    // it.
    EXPECT_EQ(share["url"].text(), backend().url("/share/plan?id=2"));
    advance(1);

    click(page, "tryRead");
    ASSERT_TRUE(eventually([&] { return opened() == "BookPackController"; }));
    const auto *pack = shared<Router>().lastOpened<route::BookPack>();
    EXPECT_EQ(pack->id, "1");
    EXPECT_EQ(pack->title, "共读");
    EXPECT_TRUE(pack->isTryRead);

    int restarts = 0;
    NotificationCenter::observe(notice::restartPlan, {this, [&] { ++restarts; }});
    click(page, "join");
    EXPECT_EQ(lastRequest("plan/freejoin").field("plan_id"), "2");
    ASSERT_TRUE(eventually([&] { return restarts == 1; }));
    EXPECT_EQ(query("SELECT plan_id FROM plan_joins WHERE reader = '1'")[0]["plan_id"].text(), "2");
    EXPECT_EQ(opened(), "BookPackController"); // A free join opens no checkout.

    click(page, "buy");
    ASSERT_TRUE(eventually([&] { return opened() == "SubmitOrdersController"; }));
    const auto *order = shared<Router>().lastOpened<route::SubmitOrders>();
    EXPECT_EQ(order->planPrice, "29.90");
    EXPECT_EQ(order->usageType, "plan_join");
    EXPECT_EQ(Value::fromJson(order->usageData.toUtf8()).value_or(Value())["id"].text(), "2");
    EXPECT_EQ(order->planName, "共读计划");
    // Calls the checkout's success callback by hand, with no payment made. The page must then show
    // the usage type, which proves that the result travels back into its script.
    order->onPaid();
    EXPECT_TRUE(pageShows(page, "购买成功：plan_join"));

    click(page, "plan");
    ASSERT_TRUE(eventually([&] { return opened() == "PlanCollectionController"; }));
    const auto *plan = shared<Router>().lastOpened<route::PlanCollection>();
    // The route holds the plan by pointer, so it is asserted before the lines below read through
    // it.
    ASSERT_TRUE(plan->plan);
    EXPECT_EQ(plan->plan->plan_id, "2");
    EXPECT_EQ(plan->plan->plan_name, "21天共读《小王子》");

    click(page, "medals");
    ASSERT_TRUE(eventually([&] { return opened() == "MineFruitsController"; }));
}

// The same page elsewhere: no id unless asked, no token, no bridge, and forged messages go unheard.
// "0" leaves the target to the reader: the four-target sheet, whose pick is the platform shared to.
TEST_F(WebPageTest, APageThatLeavesTheTargetToTheReaderGetsTheShareSheet)
{
    NetsController *page = openPage({.url = backend().url("/share/plan?id=2")});
    ASSERT_TRUE(page);
    ASSERT_TRUE(pageShows(page, "已连接Tavro（ios）"));
    OutsideCalls::clear();
    // The script runs inside the page, so location.href is the address the page has at that
    // moment.
    evaluated(page, "TavroBridge.callHandler('shareHandler', {shareType: '1', platform: '0', content: "
                    "{share_url: location.href, share_title: '计划'}}), 1");
    advance(1);
    // Looks through the widgets again on each call, because the sheet's buttons do not exist until
    // the page has asked for them. Visibility is judged relative to the window, so a button under
    // a hidden parent does not count.
    const auto shown = [](const QString &title) -> QWidget * {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *button = dynamic_cast<ui::Button *>(widget);
                button && button->title() == title && button->isVisibleTo(&ui::keyWindow()))
                return button;
        return nullptr;
    };
    ASSERT_TRUE(eventually([&] { return shown("新浪微博") != nullptr; }));
    for (const QString title : {"微信好友", "朋友圈", "QQ空间"})
        EXPECT_TRUE(shown(title)) << title.toStdString();
    // Showing the sheet shares nothing yet; the share is recorded after the tap below.
    EXPECT_TRUE(OutsideCalls::of("social", "share").isEmpty());
    tapOn(shown("新浪微博"));
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    EXPECT_EQ(OutsideCalls::of("social", "share")[0]["platform"].integer(), int(SocialPlatform::Weibo));
    EXPECT_EQ(OutsideCalls::of("social", "share")[0]["title"].text(), "计划");
}

TEST_F(WebPageTest, SomebodyElsesPageGetsNeitherBridgeNorToken)
{
    NetsController *page = openPage({.url = backend().foreignUrl("/share/plan?id=2")});
    ASSERT_TRUE(page);
    // The path and query are those of the service's own page and just the host differs, yet no
    // user_id is added.
    EXPECT_EQ(page->address(), backend().foreignUrl("/share/plan?id=2"));
    const sandbox::Request first = lastRequest("/share/plan");
    EXPECT_EQ(first.address, "127.0.0.3");
    EXPECT_TRUE(first.header("X-TR-USER-TOKEN").isEmpty());
    EXPECT_TRUE(first.header("X-TR-uid").isEmpty());
    EXPECT_TRUE(first.header("client_id").isEmpty());
    EXPECT_EQ(evaluated(page, "typeof window.TavroBridge").text(), "undefined");
    EXPECT_TRUE(pageShows(page, "未连接Tavro"));

    click(page, "share");
    EXPECT_TRUE(pageShows(page, "请在Tavro中打开"));
    // Sends the page's own event with a message shaped like one for the bridge. No screen may open
    // from it, which the check of the last opened class confirms.
    evaluated(page, R"(document.dispatchEvent(new CustomEvent('tavro-message', {detail:
                  JSON.stringify({handler: 'webToNative', data: {type: 11}})})), 1)");
    // The hook would change the title if the app answered the login address. The title checked
    // below is still the page's own, so the hook was not called.
    evaluated(page, "window.onShopLogin = function () { document.title = 'leaked'; }, "
                    "location.href = 'tavroshop://check_login', 1");
    // Something that must not happen cannot be polled for, so time has to pass before the checks.
    advance(1);
    EXPECT_EQ(evaluated(page, "document.title").text(), "共读计划");
    EXPECT_EQ(opened(), "NetsController");
    EXPECT_TRUE(OutsideCalls::of("social", "share").isEmpty());

    // Asked for, the id goes along; the token still does not.
    backend().forgetRequests();
    page = openPage({.url = backend().foreignUrl("/share/plan"), .addUserID = true});
    ASSERT_TRUE(page);
    // The requests were forgotten before this page opened, so this cannot be the first page's
    // request to the same path.
    const sandbox::Request asked = lastRequest("/share/plan");
    EXPECT_EQ(asked.field("user_id"), "1");
    EXPECT_TRUE(asked.header("X-TR-USER-TOKEN").isEmpty());
}

TEST_F(WebPageTest, OnlyTheServicesAndTheShopsHostsMayUseTheBridge)
{
    const QUrl service(backend().url());
    const QList<std::pair<QString, bool>> cases{
        {backend().url(), true},
        {backend().shopUrl(), true},
        {"https://shop.127.0.0.2/", true},
        {backend().foreignUrl(), false},
        {"http://evil.test/?127.0.0.1", false},
        {"http://127.0.0.1.evil.test/", false},
        {"http://evil127.0.0.2/", false},
        {"file:///etc/hostname", false},
        {"tavroshop://check_login", false},
    };
    for (const auto &[origin, allowed] : cases)
        EXPECT_EQ(webpage::mayUseBridge(QUrl(origin)), allowed) << origin.toStdString();
}

// The shop page logs the user into the shop first, gets no token, and hears who the user is when it asks.
TEST_F(WebPageTest, TheShopPageRegistersTheUserAndAnswersItsLoginRequest)
{
    // Cleared before the page opens, because the registration counted below takes place during the
    // opening.
    OutsideCalls::clear();
    NetsController *page = openPage({.url = backend().shopUrl("/shop"), .addUserID = true});
    ASSERT_TRUE(page);
    EXPECT_EQ(OutsideCalls::of("shop", "registerUser").size(), 1);
    EXPECT_EQ(OutsideCalls::of("shop", "registerUser")[0]["userID"].text(), "1");
    // The opener asked for the user id, but a shop page is loaded with its address unchanged.
    EXPECT_EQ(page->address(), backend().shopUrl("/shop"));
    const sandbox::Request first = lastRequest("/shop");
    EXPECT_TRUE(first.header("X-TR-USER-TOKEN").isEmpty());
    EXPECT_TRUE(first.field("user_id").isEmpty());
    EXPECT_TRUE(CacheUserInfo::sharedManage().isLogined());

    click(page, "login");
    EXPECT_TRUE(pageShows(page, "欢迎，" + SaveInfo::getLoginModel().name()));

    // A second shop page in the run does not register again; leaving ends the shop's login.
    NetsController *second = openPage({.url = backend().shopUrl("/shop")});
    ASSERT_TRUE(second);
    // The log was not cleared in between, so a count still at 1 means that the second page added
    // no registration.
    EXPECT_EQ(OutsideCalls::of("shop", "registerUser").size(), 1);
    stack()->popToRootViewController(false);
    advance(1);
    // Qt destroys objects passed to deleteLater() when their deferred delete event is handled.
    // Delivering those events now lets the closed pages go before the login is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(CacheUserInfo::sharedManage().isLogined());
}

TEST_F(WebPageTest, TheBarFollowsThePageHistory)
{
    // With this screen in between, closing one level would leave 2 screens and closing to the root
    // leaves 1, so the last check can tell them apart.
    openRoute(route::Product{}); // A screen between the root and the page.
    advance(1);
    NetsController *page =
        openPage({.url = backend().url("/share/xieyi"), .title = "用户协议", .isBackToRoot = true});
    ASSERT_TRUE(page);
    // The page's own title replaces the one given by the opener.
    EXPECT_EQ(page->title(), "Tavro用户协议");
    // Names the visible buttons in their order, by accessible name where there is one and by title
    // otherwise. The cast takes each view in the left item to be a Button, so adding another kind
    // of view there would break it.
    const auto buttons = [&] {
        QStringList shown;
        for (ui::View *item : page->navigationBar().leftItem()->subviews())
            if (item->isVisible())
                shown.append(static_cast<ui::Button *>(item)->accessibleName().isEmpty()
                                 ? static_cast<ui::Button *>(item)->title()
                                 : item->accessibleName());
        return shown;
    };
    // Moves on from inside the page, which adds to the web view's history. openPage would put a
    // new screen on the stack instead.
    const auto follow = [&](const QString &path, const QString &title) {
        evaluated(page, QString("location.href = '%1', 1").arg(backend().url(path)));
        return eventually([&] { return page->title() == title && !page->webView()->isBusy(); });
    };
    EXPECT_EQ(buttons(), QStringList{"返回"});

    ASSERT_TRUE(follow("/pages/about", "关于Tavro"));
    ASSERT_TRUE(eventually([&] { return buttons() == QStringList({"返回", "关闭"}); }));

    // The arrow goes back within the page.
    advance(1);
    tapOn(page->navigationBar().leftItem()->subviews()[0]);
    ASSERT_TRUE(eventually([&] { return page->title() == "Tavro用户协议" && !page->webView()->isBusy(); }));
    EXPECT_EQ(buttons(), QStringList{"返回"});
    // Going back within the page leaves the stack alone: root, product and page are still there.
    EXPECT_EQ(stack()->viewControllers().size(), 3);

    // "关闭" closes the screen, all the way to the root.
    ASSERT_TRUE(follow("/pages/about", "关于Tavro"));
    ASSERT_TRUE(eventually([&] { return buttons() == QStringList({"返回", "关闭"}); }));
    advance(1);
    tapOn(page->navigationBar().leftItem()->subviews()[1]);
    advance(1);
    EXPECT_EQ(stack()->viewControllers().size(), 1);
}

// Esc goes back from a page too, though the page has the keyboard.
TEST_F(WebPageTest, EscGoesBackFromAPage)
{
    openRoute(route::Product{});
    advance(1);
    NetsController *page = openPage({.url = backend().url("/pages/about")});
    ASSERT_TRUE(page);
    ASSERT_EQ(stack()->viewControllers().size(), 3);
    // The tap gives the page the keyboard, which is the case under test; without it Esc could
    // reach the window by an easier way.
    tapOn(page->webView());
    advance(1);
    QWidget *focused = QApplication::focusWidget();
    // The focus lies in a widget inside the web view, as isAncestorOf() is false for the view
    // itself.
    ASSERT_TRUE(focused && page->webView()->isAncestorOf(focused)) << "the page has the keyboard";
    // Sent to the window and not to a chosen widget, so that the key takes the usual path through
    // whatever has the focus.
    QTest::keyClick(ui::keyWindow().windowHandle(), Qt::Key_Escape);
    advance(1);
    EXPECT_EQ(stack()->viewControllers().size(), 2);
}

// Without history the arrow closes the screen: one level, or to the root when the opener asks.
TEST_F(WebPageTest, TheArrowClosesOneScreenOrAllOfThem)
{
    for (const bool toRoot : {false, true}) {
        SCOPED_TRACE(toRoot ? "to the root" : "one level");
        openRoute(route::Product{});
        advance(1);
        NetsController *page = openPage({.url = backend().url("/pages/about"), .isBackToRoot = toRoot});
        ASSERT_TRUE(page);
        EXPECT_EQ(stack()->viewControllers().size(), 3);
        tapOn(page->navigationBar().leftItem()->subviews()[0]);
        advance(1);
        EXPECT_EQ(stack()->viewControllers().size(), toRoot ? 1 : 2);
        // Empties the stack down to the root for the next round. After the first round the product
        // screen is still there, and the second would count 4 screens where 3 are expected.
        stack()->popToRootViewController(false);
        advance(1);
    }
}

TEST_F(WebPageTest, APresentedPageKeepsItsOneArrowAndDismisses)
{
    // Opened through the router directly because it needs to be presented in a stack of its own,
    // so the wait for loading that openPage does has to be made here.
    auto *page = dynamic_cast<NetsController *>(shared<Router>().open(
        route::WebPage{.url = backend().url("/share/xieyi"), .type = route::WebPage::Type::Presented},
        nullptr, route::Shown::PresentedInStack));
    ASSERT_TRUE(page);
    advance(1);
    ASSERT_TRUE(loaded(page));
    EXPECT_TRUE(page->address().endsWith("/share/xieyi?user_id=1"));
    evaluated(page, QString("location.href = '%1', 1").arg(backend().url("/pages/about")));
    ASSERT_TRUE(eventually([&] { return page->title() == "关于Tavro" && !page->webView()->isBusy(); }));
    // The page now has a history, which on a pushed page would bring up the second button; on a
    // presented one it stays hidden.
    EXPECT_FALSE(page->navigationBar().leftItem()->subviews()[1]->isVisible());
    // Becomes null when the page is destroyed, so the last check shows that the screen is really
    // gone and not just hidden.
    QPointer<NetsController> watched(page);
    tapOn(page->navigationBar().leftItem()->subviews()[0]);
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
}

TEST_F(WebPageTest, HoldingAPictureOffersToSaveIt)
{
    NetsController *page = openPage({.url = backend().url("/pages/about")});
    ASSERT_TRUE(page);
    // The picture has to finish loading first, since its size can still change the layout and move
    // the point to be pressed.
    ASSERT_TRUE(
        eventually([&] { return evaluated(page, "document.getElementById('poster').complete").flag(); }));
    // Brings the picture into the visible part, as a press at a point outside the view would miss
    // it.
    evaluated(page, "document.getElementById('poster').scrollIntoView({block: 'center'}), 1");
    // Gives the picture's centre relative to the visible part of the page, for example 110 and 70
    // for a box at 10, 20 that measures 200 by 100. The point is then mapped from the web view to
    // the window, where the mouse events are sent.
    const Value box = evaluated(page, "(r => [r.x + r.width / 2, r.y + r.height / 2])("
                                      "document.getElementById('poster').getBoundingClientRect())");
    const auto saveButton = [] {
        for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (auto *button = dynamic_cast<ui::Button *>(widget);
                button && button->title() == "保存图片" && button->isVisibleTo(&ui::keyWindow()))
                return button;
        return static_cast<ui::Button *>(nullptr);
    };
    const QPoint at =
        page->webView()->mapTo(&ui::keyWindow(), QPointF(box[0].number(), box[1].number()).toPoint());
    QWindow *window = ui::keyWindow().windowHandle();

    // A short press is the page's tap, and offers nothing.
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    advance(1);
    EXPECT_FALSE(saveButton());

    // Press and release are sent apart, with time passing between them, so that this counts as
    // holding; the click above has no such pause.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    advance(0.6);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(eventually([&] { return saveButton(); }));
}

// What the page asks that leads nowhere does nothing; "0" lets the user choose in the share sheet.
TEST_F(WebPageTest, TheShareHandlerSharesOnlyToAKnownTarget)
{
    NetsController *page = openPage({.url = backend().url("/share/plan?id=2")});
    ASSERT_TRUE(page);
    OutsideCalls::clear();
    const QString link = R"({"share_url": "http://127.0.0.1/x", "share_title": "t"})";
    // Five requests that must lead nowhere: platform 5, no platform at all, share type 4, type 3
    // with an empty address and type 2 without a plan. They are sent together and judged once, so
    // a failure does not tell which of them got through.
    for (const QString &data : {QString(R"({"shareType": "1", "platform": "5", "content": %1})").arg(link),
                                QString(R"({"shareType": "1", "content": %1})").arg(link),
                                QString(R"({"shareType": "4", "platform": "1", "content": %1})").arg(link),
                                QString(R"({"shareType": "3", "platform": "1", "content": {"url": ""}})"),
                                QString(R"({"shareType": "2", "platform": "1", "content": {}})")})
        callBridge(page, "shareHandler", data);
    advance(1);
    EXPECT_TRUE(OutsideCalls::of("social", "share").isEmpty());
    EXPECT_EQ(buttonTitled("QQ空间"), nullptr);

    // The same link as in the first two refused requests, so it is the platform "0" that makes the
    // difference.
    callBridge(page, "shareHandler",
               QString(R"({"shareType": "1", "platform": "0", "content": %1})").arg(link));
    ASSERT_TRUE(eventually([] { return buttonTitled("QQ空间"); }));
    advance(1);
    tapOn(buttonTitled("QQ空间"));
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value share = OutsideCalls::of("social", "share")[0];
    EXPECT_EQ(share["platform"].integer(), int(SocialPlatform::QqZone));
    EXPECT_EQ(share["url"].text(), "http://127.0.0.1/x");
    advance(1);

    // The invitation card with "0" asks for the plan and lets the user choose too.
    backend().forgetRequests();
    // The plan's id is a number here, and the request for the plan carries it as the text "2".
    callBridge(page, "shareHandler", R"({"shareType": "2", "platform": "0", "content": {"plan_id": 2}})");
    ASSERT_TRUE(eventually([] { return buttonTitled("QQ空间"); }));
    EXPECT_EQ(lastRequest("plan/info").field("plan_id"), "2");
    advance(1);
    tapOn(buttonTitled("取消"));
    advance(1);
}

TEST_F(WebPageTest, OnlyAFreePlanJoinsWithoutTheCheckout)
{
    NetsController *page = openPage({.url = backend().url("/share/plan?id=2")});
    ASSERT_TRUE(page);
    // A price of "0.00" is not enough for a free join: this handler opens the checkout all the
    // same, and the empty table below shows that nobody has joined.
    callBridge(page, "subscribeHandler",
               R"({"plan_price": "0.00", "usage_type": "plan_join", "usage_data": {"id": "2"}})");
    ASSERT_TRUE(eventually([&] { return opened() == "SubmitOrdersController"; }));
    EXPECT_EQ(shared<Router>().lastOpened<route::SubmitOrders>()->planPrice, "0.00");
    EXPECT_TRUE(query("SELECT plan_id FROM plan_joins").isEmpty());
}

// A page of the service clears the pages' cookies; a shop page keeps them.
TEST_F(WebPageTest, OnlyTheServicesPagesClearTheWebData)
{
    NetsController *shop = openPage({.url = backend().shopUrl("/shop")});
    ASSERT_TRUE(shop);
    // The path "/" makes the cookie visible to all pages of the shop's host.
    evaluated(shop, "document.cookie = 'basket=1; path=/', 1");
    // A new screen that still reads the cookie shows that pages share one store and that opening a
    // shop page does not empty it.
    NetsController *again = openPage({.url = backend().shopUrl("/shop")});
    ASSERT_TRUE(again);
    EXPECT_EQ(evaluated(again, "document.cookie").text(), "basket=1");

    NetsController *own = openPage({.url = backend().url("/pages/about")});
    ASSERT_TRUE(own);
    // Cookies belong to a host, so the service's page could not see the shop's cookie in any case.
    // Moving this same page to the shop reads them where they were set, without opening another
    // screen first.
    evaluated(own, QString("location.href = '%1', 1").arg(backend().shopUrl("/shop")));
    ASSERT_TRUE(eventually([&] { return own->title() == "Tavro书店" && !own->webView()->isBusy(); }));
    EXPECT_EQ(evaluated(own, "document.cookie").text(), "");
}

// Logged out, the page is told the id 0 and no token.
TEST_F(WebPageTest, ALoggedOutUserIsZero)
{
    // Undoes the login made in SetUp before the page is opened, as the id and headers are taken
    // from the session.
    SaveInfo::logOut();
    NetsController *page = openPage({.url = backend().url("/pages/about")});
    ASSERT_TRUE(page);
    // The id is still sent, as 0, in both the address and the header; the token header stays
    // empty.
    EXPECT_TRUE(page->address().endsWith("/pages/about?user_id=0"));
    const sandbox::Request first = lastRequest("/pages/about");
    EXPECT_EQ(first.header("X-TR-uid"), "0");
    EXPECT_TRUE(first.header("X-TR-USER-TOKEN").isEmpty());
}
