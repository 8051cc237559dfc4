/*
 * Opens shop pages in a real web view and checks when the shop service learns who the reader is.
 * openShop returns a loaded page, evaluated runs a script in it and pageShows polls its text,
 * while registrations counts the recorded calls to the shop service. One test follows the login on
 * the shop's own page, the other makes a foreign page ask for the same thing.
 */
#include "discover/DiscoverRoutes.h"
#include "discover/shop/TRProductController.h"
#include "navigation/Router.h"
#include "platform/ui/WebView.h"
#include "services/bridges/CacheUserInfo.h"
#include "tests/discover/DiscoverScreens.h"
#include "web/WebRoutes.h"

#include <QCoreApplication>

using namespace discover_test;

namespace {

class ShopPageTest : public DiscoverTest
{
protected:
    void SetUp() override
    {
        DiscoverTest::SetUp();
        addWebRoutes(shared<Router>());
        addDiscoverRoutes(shared<Router>());
        // Cleared last, so that registrations() starts from zero in each test.
        OutsideCalls::clear();
    }

    TRProductController *openShop(const QString &address)
    {
        auto *page = showScreen<TRProductController>(route::Product{address});
        // A valid address and an idle view are not enough: the title must also have left its
        // loading text. The page is returned even when the wait fails, with the failure recorded.
        EXPECT_TRUE(eventually([&] {
            return page->webView()->url().isValid() && !page->webView()->isBusy() &&
                   page->title() != "载入中...";
        }));
        return page;
    }

    // Turns the callback of evaluate into a return value by waiting for it. A script that does not
    // answer in time gives the text "no answer", which then fails the caller's comparison.
    static Value evaluated(TRProductController *page, const QString &script)
    {
        std::optional<Value> result;
        Owner owner;
        page->webView()->evaluate(script, {&owner, [&](const Value &value) { result = value; }});
        return eventually([&] { return result.has_value(); }) ? *result : Value("no answer");
    }

    static bool pageShows(TRProductController *page, const QString &text)
    {
        // The script runs again at every poll, because the text may change some time after a
        // click.
        return eventually([&] { return evaluated(page, "document.body.innerText").text().contains(text); });
    }

    static int registrations() { return int(OutsideCalls::of("shop", "registerUser").size()); }
};

// The first shop page of a run registers the reader, shows the page's own title and hears the shop ask
// for the user; a second one in the run loads at once.
TEST_F(ShopPageTest, TheFirstShopPageRegistersOnceAndTheShopLearnsWhoTheReaderIs)
{
    TRProductController *page = openShop(backend().shopUrl("/shop"));
    EXPECT_EQ(registrations(), 1);
    EXPECT_EQ(OutsideCalls::of("shop", "registerUser")[0]["userID"].text(), "1");
    EXPECT_TRUE(CacheUserInfo::sharedManage().isLogined());
    EXPECT_EQ(page->title(), "Tavro书店");
    EXPECT_TRUE(lastRequest("/shop").header("X-TR-USER-TOKEN").isEmpty());

    // The closing ", 1" gives the script a plain value to return, since click() itself returns
    // undefined.
    evaluated(page, "document.getElementById('login').click(), 1");
    EXPECT_TRUE(pageShows(page, "欢迎，林小满"));
    advance(1);
    EXPECT_EQ(page->title(), "Tavro书店");

    TRProductController *again = openShop(backend().shopUrl("/shop"));
    EXPECT_EQ(registrations(), 1) << "registered once a run";
    EXPECT_TRUE(pageShows(again, "未登录书店"));
}

// Even after a registration, a page of somebody else's site that asks for the user is not told.
TEST_F(ShopPageTest, APageElsewhereThatAsksForTheUserHearsNothing)
{
    // With the reader already marked as logged in, a missing login cannot be the reason for the
    // silence.
    CacheUserInfo::sharedManage().setIsLogined(true);
    TRProductController *page = openShop(backend().foreignUrl("/share/plan?id=2"));
    EXPECT_EQ(registrations(), 0);
    // If the page were told, its handler would change the title, which the last check looks for.
    evaluated(page, "window.onShopLogin = function () { document.title = 'leaked'; }, "
                    "location.href = 'tavroshop://check_login', 1");
    advance(1);
    EXPECT_NE(evaluated(page, "document.title").text(), "leaked");
}

} // namespace
